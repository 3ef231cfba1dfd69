#pragma once
// A vehicle's tuning: everything the controller and the part upgrades read, in one plain struct
// with its units and defaults. Filled from the "MyCarController" block of a vehicle template (the
// keys are the field names, as the vehicle files have always spelled them); the part upgrades of
// the player's garage then write into it before the run starts.
//
// World lengths are in world units (two units to a ruler metre), times in seconds of game time,
// angles in degrees.
//
// The chassis is tuned on the physics components of the same template, which the physics layer
// reads itself (the part upgrades change them in place):
//   Rigidbody2D "mass" (kg) and "gravityScale" (1 = the map's gravity) of Body, the wheels
//     ("wheel" rear, "wheel1" front) and the head; at start Body's centre of mass moves to the
//     child that the controller's "centerOfMass" names ("COM");
//   the wheels' "material": "friction" (0..1) and "bounciness" (0..1);
//   WheelJoint2D (joint 0 rear, joint 1 front) "suspension": "frequency" (Hz), "dampingRatio"
//     (1 = critical) and "angle" (degrees, 90 = straight up); "motor": "maxMotorTorque"
//     (overridden by the field below once the controller starts).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace run {

struct VehicleDef {
  // Which wheel joint the motor drives: joint 0 (the rear wheel) or joint 1 (the front wheel).
  enum class fourwheel { frontwheel = 0, rearwheel = 1 };

  // The driven wheel. Key "wheel": "frontwheel" / "rearwheel", or 0 / 1.
  fourwheel wheel = fourwheel::rearwheel;
  // Share of the drive wheel's motor speed given to the other wheel; 0 leaves it free (two-wheel
  // drive off), 1 turns both alike.
  float transmissionRatio = 0;
  // Full motor speed of the drive wheel, degrees per second (the physics layer turns it into
  // radians per second). A random 0..1000 deg/s is added to the ramp target while accelerating.
  float motorSpeed = 1500;
  // Top speed, world units per second: at and above it the motor target drops to 0.
  float maxSpeed = 20;
  // Motor torque limit of both wheel joints, newton-metres of the physics world.
  float maxMotorTorque = 40;
  // Velocity factor applied each physics step while braking against the wheel's turn (and
  // while coasting out after the run ended): 1 keeps the speed, 0 stops at once.
  float brakeTime = 0.7f;
  // Rate per second at which the drive motor's speed eases towards its target.
  float motorTime = 1.8f;
  // Length of the ground probe cast straight down from the body, world units.
  float clearance = 3;
  // Air control: the turn rate the player's pedal aims for in the air, degrees per second.
  // Gas turns the nose up (counter-clockwise), the brake turns it down.
  float RotateForce = 180;
  // How far the camera sits in front of the scene, world units.
  float cameraDistance = 15;
  // A full tank, in seconds of driving at the map's fuel factor 1.
  float fuelTime = 40;
  // Coins for each half-second step of one jump's air time; the last entry repeats.
  std::vector<int> airreward{50, 100, 150, 200, 500, 1000};
  // Rate per second at which the air turn rate eases towards the pedal's target (or to 0).
  float dt = 6;
  // Boost push along the heading per unit of top speed: newtons per (world unit per second), so
  // a faster vehicle pushes harder. Key "boostForce".
  float boostForce = 5;
  // The engine loop the vehicle plays, a sound resource. Key "engineSound".
  std::string engineSound = "sounds/engine_loop";
  // Engine pitch aimed at per unit of pedal axis, clamped to [minP, maxP] (1 = recorded pitch).
  float Multiplier = 3;
  float minP = 0.5f, maxP = 1.2f;
};

// Fills `def` from a "MyCarController" block: absent keys keep the value `def` holds.
void ReadVehicleDef(const nlohmann::json& fields, VehicleDef& def);
// Whether `key` names a VehicleDef field in a vehicle file (a misspelt key is silently ignored
// by the reader, so the content tests look for them).
bool IsVehicleDefKey(std::string_view key);

}  // namespace run
