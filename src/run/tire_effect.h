#pragma once
// Tyre dust on a wheel: while the wheel touches something and the body is fast, the scene's
// dust effect "LuntaiEffect<id>" streams from the contact point, away from the driving direction.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class ParticleSystem;
class Rigidbody2D;
class WheelJoint2D;
}  // namespace engine

namespace run {

class TireEffect : public engine::ComponentT<TireEffect> {
 public:
  static constexpr float kDustSpeed = 20;

  int id = 0;  // wheel joint index: 0 rear, 1 front
  engine::Ref<engine::Rigidbody2D> rigid2D;
  engine::Ref<engine::WheelJoint2D> wheel;
  engine::Ref<engine::ParticleSystem> ps;
  engine::Vec2 contact{};
  bool isGround = false;
  // The angles the effect was last turned to (x, y, z in degrees; the picture uses z = y turn).
  engine::Vec3 angles{-50, -90, 0};

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
};

}  // namespace run
