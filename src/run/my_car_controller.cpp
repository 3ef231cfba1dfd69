#include "run/my_car_controller.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "run/game_play.h"

namespace run {

namespace {

// Rates below are "per second": the share of the remaining gap closed in one second of game
// time (LerpClamped with rate * step).

// Stuck: slower than this, in world units per second, with a pedal held...
constexpr float kStuckSpeed = 2;
// ...for this many seconds ends the run,
constexpr float kStuckSeconds = 15;
// unless the vehicle drove normally for this many seconds in between.
constexpr float kUnstuckSeconds = 2;

// The pedal pushes only while the vehicle is not already rolling the other way faster than
// this, world units per second (so braking from speed does not add force).
constexpr float kPedalRollLimit = 3;
// The push builds up towards this share of the top speed, and eases in and out at these rates.
constexpr float kPushShareOfTopSpeed = 0.6f;
constexpr float kPushRampRate = 2;
constexpr float kPushFadeRate = 3;
// The motor's rev target wanders by up to this many degrees per second above the motor speed,
// so that the engine never sounds like a loop; it eases in and out at these rates.
constexpr float kRevJitter = 1000;
constexpr float kRevRampRate = 3.7f;
constexpr float kRevFadeRate = 2;

// Rate at which the drive motor turns towards the new pedal when the wheel already turns the
// other way: the brake bites harder than the gas.
constexpr float kBrakeAgainstWheelRate = 5;
constexpr float kGasAgainstWheelRate = 3;
// Rate at which a wheel left to itself (no pedal, or in the air) spins down.
constexpr float kFreeWheelRate = 1;

// Engine pitch eases towards the pedal's pitch at this rate; after the run ends the volume
// fades at this one.
constexpr float kPitchRate = 5;
constexpr float kEngineFadeRate = 1;
// Loop volume of the vehicles: the first, small engine is quiet, the three big-block ones sit in
// between, the rest play at full share.
constexpr int kSmallEngineCar = 0;
constexpr float kSmallEngineVolume = 0.075f;
constexpr int kBigBlockCars[] = {8, 11, 14};
constexpr float kBigBlockVolume = 0.15f;
constexpr float kEngineVolume = 0.3f;

// A turn of more than this many degrees from the heading at the last count is a half-turn.
constexpr float kHalfTurnDegrees = 160;
// Coins of one half-turn, multiplied by the half-turns of the jump.
constexpr int kFlipReward = 1000;
// Air time counts after this many seconds in the air, in steps of 1 / kAirStepsPerSecond.
constexpr float kAirTimeStart = 1;
constexpr float kAirStepsPerSecond = 2;

// The first run turns easier in the air: fast in the tutorial's slow motion, gentle otherwise
// (degrees per second).
constexpr float kFirstRunSlowMotionRotate = 400;
constexpr float kFirstRunRotate = 100;
// Spin against the pedal's direction is cut to this share when the pedal is pressed.
constexpr float kCounterSpinKeep = 0.4f;

// Without a random generator the rev jitter sits in the middle of its range.
constexpr float kNoRandom = 0.5f;

float LerpClamped(float a, float b, float t) { return a + (b - a) * engine::Clamp01(t); }

engine::Vec2 Heading(float degrees) {
  const float r = degrees * engine::kDegToRad;
  return {std::cos(r), std::sin(r)};
}

// Signed angle in degrees from a to b, counter-clockwise positive.
float SignedAngle(engine::Vec2 a, engine::Vec2 b) {
  return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * engine::kRadToDeg;
}

}  // namespace

void MyCarController::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ReadVehicleDef(f, Def());
  ctx.Link(f.value("centerOfMass", nlohmann::json()), centerOfMass);
  ctx.Link(f.value("nitrogenEffect", nlohmann::json()), nitrogenEffect);
}

void MyCarController::Awake() {
  // The camera sits cameraDistance in front of the scene.
  if (engine::Scene* s = GetScene()) {
    if (engine::GameObject* cam = s->FindWithTag("MainCamera")) {
      engine::Vec3 p = cam->transform().Position();
      cam->transform().SetPosition({p.x, p.y, -cameraDistance});
    }
  }
}

float MyCarController::EngineVolume(int carId) {
  if (carId == kSmallEngineCar) return kSmallEngineVolume;
  if (std::find(std::begin(kBigBlockCars), std::end(kBigBlockCars), carId) != std::end(kBigBlockCars))
    return kBigBlockVolume;
  return kEngineVolume;
}

void MyCarController::Start() {
  rigid = gameObject().GetComponent<engine::Rigidbody2D>();
  if (rigid && centerOfMass) {
    const engine::Vec3 c = centerOfMass->transform().LocalPosition();
    rigid->SetCenterOfMass({c.x, c.y});
  }
  const auto joints = gameObject().GetComponents<engine::WheelJoint2D>();
  if (joints.size() >= 2) {
    motorWheel_1 = joints[0];
    motorWheel_2 = joints[1];
    motorBack_1 = joints[0]->Motor();
    motorBack_2 = joints[1]->Motor();
    motorBack_1.maxMotorTorque = maxMotorTorque;
    motorBack_2.maxMotorTorque = maxMotorTorque;
    if (wheel == fourwheel::frontwheel) {
      motorWheel_A = motorWheel_2;
      motorWheel_B = motorWheel_1;
    } else {
      motorWheel_A = motorWheel_1;
      motorWheel_B = motorWheel_2;
    }
  }
  engineVolume = EngineVolume(CarID);
  const auto& settings = game::RequireContext(services()).gameData.settingData;
  if (settings && !settings->BGMOn) engineVolume = 0;
  if (engine::Audio* audio = services().audio) engineLoop_ = audio->StartLoop(engineSound, engineVolume, enginePitch);
  nitrogenTime = 0;
  if (nitrogenEffect) nitrogenEffect->Stop();
  started_ = true;
  ProbeGround();
}

void MyCarController::StartNitrogen() {
  nitrogenTime = kNitrogenSeconds;
  if (nitrogenEffect) nitrogenEffect->Play();
}

int MyCarController::AirReward(const std::vector<int>& table, int steps) {
  if (table.empty()) return 0;
  int sum = 0;
  for (int j = 0; j < steps; ++j) sum += table[std::min<std::size_t>(static_cast<std::size_t>(j), table.size() - 1)];
  return sum;
}

void MyCarController::FixedUpdate() {
  if (!rigid || !motorWheel_A) return;
  const float step = time().FixedDeltaTime();
  GamePlay* play = GamePlay::Instance(*this);
  const engine::Vec2 velocity = rigid->Velocity();

  UpdateStuckTimer(velocity.Length(), step, play);
  RampPedalPower(velocity, step);
  if (play && play->isGameOver) {
    CoastOut(step);
    return;
  }
  UpdateEnginePitch(step);
  DriveWheels(step);
  if (canRotate) {
    AirRotation(step);
    CountFlips(play);
    CountAirTime(step, play);
  } else {
    Land(play);
  }
  RunBoost(step);
}

// Stuck: slow while a pedal is held, without two seconds of normal driving in between.
void MyCarController::UpdateStuckTimer(float speed, float step, GamePlay* play) {
  if (speed < kStuckSpeed && HoriTemp != 0) {
    zerotime += step;
    if (zerotime > kStuckSeconds && play) play->GameOver(GamePlay::EndReason::Stuck);
    tp = 0;
  } else {
    tp += step;
    if (tp > kUnstuckSeconds) zerotime = 0;
  }
}

// The push along the heading and the motor's revs build up while a pedal drives the vehicle.
void MyCarController::RampPedalPower(engine::Vec2 velocity, float step) {
  const bool accelerating =
      (HoriTemp == 1 && velocity.x > -kPedalRollLimit) || (HoriTemp == -1 && velocity.x < kPedalRollLimit);
  if (accelerating) {
    acceleration = LerpClamped(acceleration, kPushShareOfTopSpeed * maxSpeed, kPushRampRate * step);
    engine::Random* random = services().random;
    const float r = random ? random->Value() : kNoRandom;
    motorSpeed_r = LerpClamped(motorSpeed_r, motorSpeed + r * kRevJitter, kRevRampRate * step);
  } else {
    acceleration = LerpClamped(acceleration, 0, kPushFadeRate * step);
    motorSpeed_r = LerpClamped(motorSpeed_r, 0, kRevFadeRate * step);
  }
}

// After the run ended the vehicle rolls out under the brake and the engine fades.
void MyCarController::CoastOut(float step) {
  rigid->SetVelocity(rigid->Velocity() * brakeTime);
  engineVolume = LerpClamped(engineVolume, 0, kEngineFadeRate * step);
}

void MyCarController::UpdateEnginePitch(float step) {
  enginePitch = LerpClamped(enginePitch, engine::Clamp(HoriTemp * Multiplier, minP, maxP), kPitchRate * step);
}

// On the ground a pedal turns the drive wheel towards full speed (gas turns it clockwise, a
// negative motor speed, which rolls the vehicle forwards); a pedal against the wheel's present
// turn also brakes the body. Off the pedal or in the air the wheel spins down on its own.
void MyCarController::DriveWheels(float step) {
  engine::Rigidbody2D& body = *rigid;
  mspeed = carSpeed >= maxSpeed ? 0 : motorSpeed;
  engine::JointMotor2D& driveMotor = motorBack_A();
  const engine::Vec2 h = Heading(body.Rotation());
  if (HoriTemp != 0 && isGrounded) {
    const float target = engine::Lerp(mspeed, -mspeed, (HoriTemp + 1) * 0.5f);
    float rate = motorTime;
    if (HoriTemp < 0 && driveMotor.motorSpeed < 0) {
      body.SetVelocity(body.Velocity() * brakeTime);
      rate = kBrakeAgainstWheelRate;
    } else if (HoriTemp > 0 && driveMotor.motorSpeed > 0) {
      body.SetVelocity(body.Velocity() * brakeTime);
      rate = kGasAgainstWheelRate;
    }
    driveMotor.motorSpeed = LerpClamped(driveMotor.motorSpeed, target, rate * step);
    SetWheelMotors(target != 0);
    if (carSpeed < -mspeed) body.AddForce(h * (acceleration * HoriTemp));
  } else {
    driveMotor.motorSpeed = LerpClamped(driveMotor.motorSpeed, 0, kFreeWheelRate * step);
    SetWheelMotors(false);
  }
}

// Hands the drive motor to its joint, and its share to the other wheel when both are driven.
void MyCarController::SetWheelMotors(bool useMotor) {
  motorWheel_A->SetMotor(motorBack_A());
  motorWheel_A->SetUseMotor(useMotor);
  if (transmissionRatio > 0 && motorWheel_B) {
    engine::JointMotor2D& otherMotor = motorBack_B();
    otherMotor.motorSpeed = motorBack_A().motorSpeed * transmissionRatio;
    motorWheel_B->SetMotor(otherMotor);
    motorWheel_B->SetUseMotor(useMotor);
  }
}

void MyCarController::AirRotation(float step) {
  engine::Rigidbody2D& body = *rigid;
  GamePlay* play = GamePlay::Instance(*this);
  if (play && play->isFirstGame) RotateForce = time().TimeScale() < 1 ? kFirstRunSlowMotionRotate : kFirstRunRotate;
  float target = 0;
  if (HoriTemp > 0) {
    if (body.AngularVelocity() < 0) body.SetAngularVelocity(body.AngularVelocity() * kCounterSpinKeep);
    target = RotateForce;
  } else if (HoriTemp < 0) {
    if (body.AngularVelocity() > 0) body.SetAngularVelocity(body.AngularVelocity() * kCounterSpinKeep);
    target = -RotateForce;
  } else {
    nowRotaSpeed = LerpClamped(nowRotaSpeed, 0, dt * step);
    return;
  }
  nowRotaSpeed = LerpClamped(nowRotaSpeed, target, dt * step);
  body.SetRotation(body.Rotation() + nowRotaSpeed * step);
}

// Each turn of more than kHalfTurnDegrees since the last count is a half-turn: a flip when the
// nose went down (clockwise), a back flip when it went up.
void MyCarController::CountFlips(GamePlay* play) {
  const engine::Vec2 heading = Heading(rigid->Rotation());
  if (airtime == 0) {
    jumpvc2 = heading;
    flipstep = 0;
    return;
  }
  const float a = SignedAngle(jumpvc2, heading);
  if (std::fabs(a) <= kHalfTurnDegrees) return;
  isflip = true;
  jumpvc2 = heading;
  ++flipstep;
  if (!play) return;
  if (a < 0)
    ++play->racingData.flip;
  else
    ++play->racingData.backflip;
  play->ShowFlipReward(a < 0 ? GamePlay::kFlipLabel : GamePlay::kBackFlipLabel, kFlipReward, flipstep);
}

void MyCarController::CountAirTime(float step, GamePlay* play) {
  airtime += step;
  if (airtime <= kAirTimeStart) return;
  isairtime = true;
  jumpstep = std::max(static_cast<int>(std::floor((airtime - kAirTimeStart) * kAirStepsPerSecond)), 1);
  if (play) play->ShowReward(GamePlay::kAirTimeLabel, AirReward(airreward, jumpstep));
}

// Back on the ground: the jump's air time and flips are booked and the counters start over.
void MyCarController::Land(GamePlay* play) {
  if (isairtime && play) {
    play->HideRewardText();
    play->racingData.airtime += static_cast<float>(jumpstep);
    ++play->racingData.jump;
  }
  if (isflip && play) play->HideFlipRewardText();
  flipstep = 0;
  jumpstep = 0;
  airtime = 0;
  nowRotaSpeed = 0;
  jumpvc2 = {};
  isairtime = false;
  isflip = false;
}

void MyCarController::RunBoost(float step) {
  if (nitrogenTime > 0) {
    nitrogenTime -= step;
    rigid->AddForce(Heading(rigid->Rotation()) * (maxSpeed * boostForce));
  } else if (nitrogenEffect && nitrogenEffect->IsEmitting()) {
    nitrogenEffect->Stop();
  }
}

void MyCarController::ProbeGround() {
  engine::Scene* s = GetScene();
  if (!s) return;
  const engine::Vec3 p = transform().Position();
  const auto hit = engine::Physics2D::Raycast(*s, {p.x, p.y}, {0, -1}, clearance, layerMask);
  isGrounded = static_cast<bool>(hit);
  canRotate = !isGrounded;
}

void MyCarController::OnDestroy() {
  if (engine::Audio* audio = services().audio; audio && engineLoop_ >= 0) audio->StopLoop(engineLoop_);
  engineLoop_ = -1;
}

void MyCarController::LateUpdate() {
  if (engine::Audio* audio = services().audio; audio && engineLoop_ >= 0) {
    audio->SetLoopVolume(engineLoop_, engineVolume);
    audio->SetLoopPitch(engineLoop_, enginePitch);
  }
  if (rigid) {
    carSpeed = rigid->Velocity().Length();
    if (HoriTemp < 0) carSpeed = -carSpeed;
  }
  ProbeGround();
}

}  // namespace run
