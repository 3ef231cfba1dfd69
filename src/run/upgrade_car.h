#pragma once
// Assembles a spawned vehicle from the player's fitted part levels: each of the vehicle's four
// parts sets fuel, engine, suspension, tyres, drive, weight, frame, air control, wheel sizes or
// heights, seat back or fork, by its type.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class WheelJoint2D;
}  // namespace engine
namespace run {
class MyCarController;
}  // namespace run

namespace run {

class UpgradeCar : public engine::ComponentT<UpgradeCar> {
 public:
  // What a part sets, by the part type in the first number of its level (N0). The numbers after
  // it are named in ApplyPart.
  enum class PartKind {
    Fuel = 1,          // fuel time
    Engine = 2,        // top speed, motor speed
    Suspension = 3,    // damping ratio, frequency of both wheels
    Tyres = 4,         // tyre friction
    Drive = 5,         // transmission ratio
    Weight = 6,        // gravity scale, centre of mass height
    Frame = 7,         // health of the breakable pieces
    AirControl = 8,    // air rotation
    RearTyre = 9,      // rear wheel scale
    FrontTyre = 10,    // front wheel scale
    RearHeight = 11,   // rear wheel height
    FrontHeight = 12,  // front wheel height
    SeatBack = 13,     // seat back length (two-wheelers)
    BikeFrame = 14,    // mass, gravity, fork length, rotation, friction, torque (two-wheelers)
  };
  // Bounciness of the tyres whenever a part sets their friction.
  static constexpr float kTyreBounciness = 0.1f;

  engine::Ref<MyCarController> controller;
  // The levels to fit instead of the profile's (a replayed run drives with the levels it had).
  std::optional<std::array<int, 4>> fittedLevels;

  // Reads parts CarID*4 .. CarID*4+3 at their fitted levels and applies them in that order.
  void Upgrade();
  // Applies one part's numbers (N0 = the part type, N1.. the level's values).
  void ApplyPart(std::span<const float> n);

  void SetFuelTime(float v);
  void SetMaxCarSpeed(float v);
  void SetMotorSpeed(float v);
  void SetMotorTorque(float v);
  void SetSuspension(engine::WheelJoint2D& joint, float frequency, float dampingRatio);
  void SetPhysicsMaterial(float bounchiness, float friction);
  void SetCarGravity(float v);
  void SetMassCenter(float dy);
  void SetCarFrame(float v);
  void SetRotationForce(float v);
  void SetTireSize(engine::GameObject& wheel, float size);
  void SetBackWheelPos(float dy);
  void SetFrontWheelPos(float dy);
  void SetCarMass(float v);

 private:
  engine::GameObject* Sibling(const char* name) const;
  std::vector<engine::WheelJoint2D*> Joints() const;
  void SetWheelPos(int joint, const char* wheelName, float dy);
};

}  // namespace run
