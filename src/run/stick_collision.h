#pragma once
// A breakable frame part of a vehicle (roof, bumper, spoiler...). It wears down by one per
// second of continuous contact and by one per hard knock; at zero it falls off: half a second
// later it leaves the vehicle as a loose piece on the broken-parts layer. Its strength is set by
// the roll cage part at assembly.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace run {

class StickCollision : public engine::ComponentT<StickCollision> {
 public:
  static constexpr float kHardKnock = 10;  // relative speed of a contact that takes one off
  static constexpr int kBrokenLayer = 10;
  static constexpr float kFallGravity = 3;

  float health = 3;
  bool isCollision = false;
  bool isFall = false;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
  void Update() override;

 private:
  engine::Routine Fall();
};

}  // namespace run
