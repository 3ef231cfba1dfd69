#pragma once
// Surface material shared by reference between colliders (and a rigid body's colliders).
// Changing the values, or handing a collider another material, takes effect at the next step,
// for new and ongoing contacts alike.

#include <cstdint>
#include <memory>

namespace engine {

class PhysicsMaterial2D {
 public:
  PhysicsMaterial2D() = default;
  PhysicsMaterial2D(float friction, float bounciness) : friction_(friction), bounciness_(bounciness) {}

  float Friction() const { return friction_; }
  float Bounciness() const { return bounciness_; }
  void SetFriction(float f) {
    friction_ = f;
    ++version_;
  }
  void SetBounciness(float b) {
    bounciness_ = b;
    ++version_;
  }
  std::uint32_t Version() const { return version_; }

  static std::shared_ptr<PhysicsMaterial2D> Make(float friction, float bounciness) {
    return std::make_shared<PhysicsMaterial2D>(friction, bounciness);
  }

 private:
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  std::uint32_t version_ = 1;
};

using SharedMaterial2D = std::shared_ptr<PhysicsMaterial2D>;

}  // namespace engine
