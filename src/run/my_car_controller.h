#pragma once
// The vehicle controller on the body: turns the one pedal axis (gas +1, brake -1, none 0) into
// wheel motor speed, braking and air rotation; counts half-turns and air time of each jump;
// runs the boost; drives the engine sound; ends the run when the vehicle has been stuck.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"

#include "engine/render/particle_system.h"

namespace engine {
class Rigidbody2D;
class GameObject;
}  // namespace engine

class MyCarController : public engine::ComponentT<MyCarController> {
 public:
  enum class fourwheel { frontwheel = 0, rearwheel = 1 };

  fourwheel wheel = fourwheel::rearwheel;
  float transmissionRatio = 0;  // > 0: the other wheel turns too, at this share of the drive speed
  engine::Ref<engine::GameObject> centerOfMass;
  engine::JointMotor2D motorBack_1, motorBack_2;  // working motors of joints 0 and 1
  engine::Ref<engine::WheelJoint2D> motorWheel_1, motorWheel_2;
  engine::Ref<engine::WheelJoint2D> motorWheel_A, motorWheel_B;  // drive and secondary joints
  float motorSpeed = 1500;                                       // degrees per second
  float maxSpeed = 20;  // units per second; the motor target drops to 0 at and above it
  float maxMotorTorque = 40;
  float brakeTime = 0.7f;  // velocity factor per step while braking against the wheel
  float motorTime = 1.8f;  // motor ramp rate per second
  float clearance = 3;     // ground probe length
  float carSpeed = 0;
  bool isGrounded = false;
  bool canRotate = false;
  float RotateForce = 180;  // air rotation target, degrees per second
  float cameraDistance = 15;
  int CarID = 0;
  float fuelTime = 40;
  float airtime = 0;
  std::vector<int> airreward{50, 100, 150, 200, 500, 1000};
  float acceleration = 0;
  engine::Ref<engine::Rigidbody2D> rigid;
  float tp = 0;
  float zerotime = 0;
  int flipstep = 0;
  int jumpstep = 0;
  engine::Vec2 jumpvc2{};
  bool isairtime = false;
  bool isflip = false;
  float motorSpeed_r = 0;
  float mspeed = 0;
  float nowRotaSpeed = 0;
  float dt = 6;
  std::uint32_t layerMask = 1u << 8;
  float Multiplier = 3;
  float minP = 0.5f, maxP = 1.2f;
  float HoriTemp = 0;
  float nitrogenTime = 0;
  engine::Ref<engine::ParticleSystem> nitrogenEffect;  // boost flame
  // Engine sound state (volume and pitch); the audio layer plays it when there is one.
  float engineVolume = 0.3f;
  float enginePitch = 1.0f;

  void Acceleration() { HoriTemp = 1; }
  void Brake() { HoriTemp = -1; }
  void GasBrakeRelease() { HoriTemp = 0; }
  void StartNitrogen();

  // Working motors of the drive and secondary joints, chosen by `wheel`.
  engine::JointMotor2D& motorBack_A() { return wheel == fourwheel::frontwheel ? motorBack_2 : motorBack_1; }
  engine::JointMotor2D& motorBack_B() { return wheel == fourwheel::frontwheel ? motorBack_1 : motorBack_2; }

  // Half-turns and air-time steps as the run sees them (for tests and reports).
  bool Started() const { return started_; }

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The ground probe: one ray down from the body against the terrain layer.
  void ProbeGround();
  // Sum of the air-time rewards of `steps` half-second steps (the last entry repeats).
  static int AirReward(const std::vector<int>& table, int steps);

 private:
  void AirRotation(float step);
  bool started_ = false;
  int engineLoop_ = -1;  // the playing engine sound, or -1
};
