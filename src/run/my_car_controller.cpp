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
#include "profile/game_data.h"
#include "run/game_play.h"

namespace {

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
  if (f.contains("wheel")) {
    const auto& w = f["wheel"];
    if (w.is_string())
      wheel = w.get<std::string>() == "frontwheel" ? fourwheel::frontwheel : fourwheel::rearwheel;
    else if (w.is_number())
      wheel = w.get<int>() == 0 ? fourwheel::frontwheel : fourwheel::rearwheel;
  }
  transmissionRatio = f.value("transmissionRatio", transmissionRatio);
  ctx.Link(f.value("centerOfMass", nlohmann::json()), centerOfMass);
  ctx.Link(f.value("nitrogenEffect", nlohmann::json()), nitrogenEffect);
  motorSpeed = f.value("motorSpeed", motorSpeed);
  maxSpeed = f.value("maxSpeed", maxSpeed);
  maxMotorTorque = f.value("maxMotorTorque", maxMotorTorque);
  brakeTime = f.value("brakeTime", brakeTime);
  motorTime = f.value("motorTime", motorTime);
  clearance = f.value("clearance", clearance);
  RotateForce = f.value("RotateForce", RotateForce);
  cameraDistance = f.value("cameraDistance", cameraDistance);
  fuelTime = f.value("fuelTime", fuelTime);
  if (f.contains("airreward") && f["airreward"].is_array()) airreward = f["airreward"].get<std::vector<int>>();
  dt = f.value("dt", dt);
  Multiplier = f.value("Multiplier", Multiplier);
  minP = f.value("minP", minP);
  maxP = f.value("maxP", maxP);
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
  engineVolume = CarID == 0 ? 0.075f : (CarID == 8 || CarID == 11 || CarID == 14) ? 0.15f : 0.3f;
  const auto& settings = GameData::Instance().settingData;
  if (settings && !settings->BGMOn) engineVolume = 0;
  if (engine::Audio* audio = services().audio)
    engineLoop_ = audio->StartLoop("sounds/engine_loop", engineVolume, enginePitch);
  nitrogenTime = 0;
  if (nitrogenEffect) nitrogenEffect->Stop();
  started_ = true;
  ProbeGround();
}

void MyCarController::StartNitrogen() {
  nitrogenTime = 3;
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
  engine::Rigidbody2D& body = *rigid;
  const float step = time().FixedDeltaTime();
  GamePlay* play = GamePlay::Instance();
  const engine::Vec2 velocity = body.Velocity();
  const float speed = velocity.Length();

  // Stuck: slow while a pedal is held, without two seconds of normal driving in between.
  if (speed < 2 && HoriTemp != 0) {
    zerotime += step;
    if (zerotime > 15 && play) play->GameOver(GamePlay::EndReason::Stuck);
    tp = 0;
  } else {
    tp += step;
    if (tp > 2) zerotime = 0;
  }

  const bool accelerating = (HoriTemp == 1 && velocity.x > -3) || (HoriTemp == -1 && velocity.x < 3);
  if (accelerating) {
    acceleration = LerpClamped(acceleration, 0.6f * maxSpeed, 2 * step);
    engine::Random* random = services().random;
    const float r = random ? random->Value() : 0.5f;
    motorSpeed_r = LerpClamped(motorSpeed_r, motorSpeed + r * 1000, 3.7f * step);
  } else {
    acceleration = LerpClamped(acceleration, 0, 3 * step);
    motorSpeed_r = LerpClamped(motorSpeed_r, 0, 2 * step);
  }

  if (play && play->isGameOver) {
    body.SetVelocity(body.Velocity() * brakeTime);
    engineVolume = LerpClamped(engineVolume, 0, step);
    return;
  }

  enginePitch = LerpClamped(enginePitch, engine::Clamp(HoriTemp * Multiplier, minP, maxP), 5 * step);
  mspeed = carSpeed >= maxSpeed ? 0 : motorSpeed;

  engine::JointMotor2D& driveMotor = motorBack_A();
  engine::JointMotor2D& otherMotor = motorBack_B();
  const engine::Vec2 h = Heading(body.Rotation());
  if (HoriTemp != 0 && isGrounded) {
    const float target = engine::Lerp(mspeed, -mspeed, (HoriTemp + 1) * 0.5f);
    float k = motorTime;
    if (HoriTemp < 0 && driveMotor.motorSpeed < 0) {
      body.SetVelocity(body.Velocity() * brakeTime);
      k = 5;
    } else if (HoriTemp > 0 && driveMotor.motorSpeed > 0) {
      body.SetVelocity(body.Velocity() * brakeTime);
      k = 3;
    }
    driveMotor.motorSpeed = LerpClamped(driveMotor.motorSpeed, target, k * step);
    motorWheel_A->SetMotor(driveMotor);
    motorWheel_A->SetUseMotor(target != 0);
    if (transmissionRatio > 0 && motorWheel_B) {
      otherMotor.motorSpeed = driveMotor.motorSpeed * transmissionRatio;
      motorWheel_B->SetMotor(otherMotor);
      motorWheel_B->SetUseMotor(target != 0);
    }
    if (carSpeed < -mspeed) body.AddForce(h * (acceleration * HoriTemp));
  } else {
    driveMotor.motorSpeed = LerpClamped(driveMotor.motorSpeed, 0, step);
    motorWheel_A->SetMotor(driveMotor);
    motorWheel_A->SetUseMotor(false);
    if (transmissionRatio > 0 && motorWheel_B) {
      otherMotor.motorSpeed = driveMotor.motorSpeed * transmissionRatio;
      motorWheel_B->SetMotor(otherMotor);
      motorWheel_B->SetUseMotor(false);
    }
  }

  if (canRotate) {
    AirRotation(step);
    const engine::Vec2 heading = Heading(body.Rotation());
    if (airtime == 0) {
      jumpvc2 = heading;
      flipstep = 0;
    } else {
      const float a = SignedAngle(jumpvc2, heading);
      if (std::fabs(a) > 160) {
        isflip = true;
        jumpvc2 = heading;
        ++flipstep;
        if (play) {
          if (a < 0)
            ++play->racingData.flip;
          else
            ++play->racingData.backflip;
          play->ShowFlipReward(a < 0 ? GamePlay::kFlipLabel : GamePlay::kBackFlipLabel, 1000, flipstep);
        }
      }
    }
    airtime += step;
    if (airtime > 1) {
      isairtime = true;
      jumpstep = std::max(static_cast<int>(std::floor((airtime - 1) * 2)), 1);
      if (play) play->ShowReward(GamePlay::kAirTimeLabel, AirReward(airreward, jumpstep));
    }
  } else {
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

  if (nitrogenTime > 0) {
    nitrogenTime -= step;
    body.AddForce(Heading(body.Rotation()) * (maxSpeed * 5));
  } else if (nitrogenEffect && nitrogenEffect->IsEmitting()) {
    nitrogenEffect->Stop();
  }
}

void MyCarController::AirRotation(float step) {
  engine::Rigidbody2D& body = *rigid;
  GamePlay* play = GamePlay::Instance();
  if (play && play->isFirstGame) RotateForce = time().TimeScale() < 1 ? 400.0f : 100.0f;
  float target = 0;
  if (HoriTemp > 0) {
    if (body.AngularVelocity() < 0) body.SetAngularVelocity(body.AngularVelocity() * 0.4f);
    target = RotateForce;
  } else if (HoriTemp < 0) {
    if (body.AngularVelocity() > 0) body.SetAngularVelocity(body.AngularVelocity() * 0.4f);
    target = -RotateForce;
  } else {
    nowRotaSpeed = LerpClamped(nowRotaSpeed, 0, dt * step);
    return;
  }
  nowRotaSpeed = LerpClamped(nowRotaSpeed, target, dt * step);
  body.SetRotation(body.Rotation() + nowRotaSpeed * step);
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
