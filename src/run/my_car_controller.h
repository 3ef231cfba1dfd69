#pragma once
// The vehicle controller on the body: turns the one pedal axis (gas +1, brake -1, none 0) into
// wheel motor speed, braking and air rotation; counts half-turns and air time of each jump;
// runs the boost; drives the engine sound; ends the run when the vehicle has been stuck.
// Its tuning is the VehicleDef it is made of (read from the template, then upgraded by parts).
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "run/vehicle_def.h"

namespace engine {
class Rigidbody2D;
class GameObject;
}  // namespace engine
namespace run {
class GamePlay;
}  // namespace run

namespace run {

class MyCarController : public engine::ComponentT<MyCarController>, public VehicleDef {
 public:
  // The physics layer the ground probe looks for: the terrain's.
  static constexpr int kTerrainLayer = 8;
  // Seconds one boost pushes for.
  static constexpr float kNitrogenSeconds = 3;

  engine::Ref<engine::GameObject> centerOfMass;
  engine::JointMotor2D motorBack_1, motorBack_2;  // working motors of joints 0 and 1
  engine::Ref<engine::WheelJoint2D> motorWheel_1, motorWheel_2;
  engine::Ref<engine::WheelJoint2D> motorWheel_A, motorWheel_B;  // drive and secondary joints
  float carSpeed = 0;                                            // world units per second, negative while braking
  bool isGrounded = false;
  bool canRotate = false;
  int CarID = 0;
  float airtime = 0;       // seconds of the current jump
  float acceleration = 0;  // push along the heading while a pedal drives, newtons
  engine::Ref<engine::Rigidbody2D> rigid;
  float tp = 0;            // seconds of normal driving since the vehicle was last slow
  float zerotime = 0;      // seconds slow with a pedal held
  int flipstep = 0;        // half-turns of the current jump
  int jumpstep = 0;        // air-time steps of the current jump
  engine::Vec2 jumpvc2{};  // heading at the last half-turn count of the jump
  bool isairtime = false;
  bool isflip = false;
  float motorSpeed_r = 0;  // wandering rev target, degrees per second
  float mspeed = 0;        // this step's motor speed target, degrees per second (0 at top speed)
  float nowRotaSpeed = 0;  // air turn rate, degrees per second
  std::uint32_t layerMask = 1u << kTerrainLayer;
  float HoriTemp = 0;                                  // the pedal axis
  float nitrogenTime = 0;                              // seconds of boost left
  engine::Ref<engine::ParticleSystem> nitrogenEffect;  // boost flame
  // Engine sound state (volume and pitch); the audio layer plays it when there is one.
  float engineVolume = 0.3f;
  float enginePitch = 1.0f;

  void Acceleration() { HoriTemp = 1; }
  void Brake() { HoriTemp = -1; }
  void GasBrakeRelease() { HoriTemp = 0; }
  void StartNitrogen();

  // The tuning this vehicle drives with.
  VehicleDef& Def() { return *this; }
  const VehicleDef& Def() const { return *this; }

  // Working motors of the drive and secondary joints, chosen by `wheel`.
  engine::JointMotor2D& motorBack_A() { return wheel == fourwheel::frontwheel ? motorBack_2 : motorBack_1; }
  engine::JointMotor2D& motorBack_B() { return wheel == fourwheel::frontwheel ? motorBack_1 : motorBack_2; }

  // Whether Start has run (the joints are found and the engine sound is on).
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
  // Engine loop volume of a vehicle: the quiet engines are turned down against the loud ones.
  static float EngineVolume(int carId);

 private:
  // The steps of one physics step, in this order.
  void UpdateStuckTimer(float speed, float step, GamePlay* play);
  void RampPedalPower(engine::Vec2 velocity, float step);
  void CoastOut(float step);
  void UpdateEnginePitch(float step);
  void DriveWheels(float step);
  void SetWheelMotors(bool useMotor);
  void AirRotation(float step);
  void CountFlips(GamePlay* play);
  void CountAirTime(float step, GamePlay* play);
  void Land(GamePlay* play);
  void RunBoost(float step);

  bool started_ = false;
  int engineLoop_ = -1;  // the playing engine sound, or -1
};

}  // namespace run
