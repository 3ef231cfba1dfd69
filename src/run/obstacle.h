#pragma once
// Things on the course that the vehicle knocks over: obstacles (tombstones are counted) and
// trees made of segments held together by breakable joints.
#include "engine/core/component.h"

namespace run {

class Obstacle : public engine::ComponentT<Obstacle> {
 public:
  static constexpr int kTombstone = 10;
  static constexpr double kColliderOff = 2;  // seconds after the hit
  static constexpr double kGone = 3;         // seconds after that

  int ObstacleType = 0;
  bool isDestroy = false;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

// On every segment of a tree (the tree object's children, index 0 at the bottom). The joint of
// segment s holds it to segment s - 1; segment 0 holds to the tree object itself, a static body
// that moves with its course piece (a joint to the world would stay behind when a copied piece
// is put in place).
class Tree : public engine::ComponentT<Tree> {
 public:
  static constexpr double kGone = 3;

  void OnJointBreak2D(float breakForce) override;
};

}  // namespace run
