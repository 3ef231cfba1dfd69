/*
 * Drives the wheel joints found at start with one axis value, chosen in each physics step from the
 * keyboard or the timed script. The script runs on the component's own clock, which advances by
 * the fixed step, so its timing does not depend on the frame rate.
 */
#include "sandbox/sandbox_car.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/joint2d.h"

namespace sandbox {

using namespace engine;  // the sandbox is written on the engine alone

void SandboxCar::Read(const nlohmann::json& f, LoadContext& ctx) {
  motorSpeed_ = f.value("motorSpeed", motorSpeed_);
  if (auto it = f.find("script"); it != f.end()) {
    script_.clear();
    if (!it->is_array()) {
      ctx.Error("SandboxCar: script must be a list of [time, axis]");
      return;
    }
    for (const auto& e : *it) {
      if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number()) {
        ctx.Error("SandboxCar: bad script entry " + e.dump());
        continue;
      }
      script_.emplace_back(e[0].get<float>(), e[1].get<float>());
    }
  }
}

// The last entry whose time has come wins, so entries must be listed in ascending time. With [[0,
// 1], [3, -1]] the axis is 1 at t = 2 and -1 from t = 3; before the first entry it is 0.
float SandboxCar::ScriptAxis(double t) const {
  float axis = 0.0f;
  for (const auto& [time, value] : script_)
    if (t >= time) axis = value;
  return axis;
}

float SandboxCar::KeyboardAxis() {
  const Input* in = services().input;
  if (!in) return 0.0f;
  const bool gas = in->GetKey(SDL_SCANCODE_RIGHT) || in->GetKey(SDL_SCANCODE_D);
  const bool back = in->GetKey(SDL_SCANCODE_LEFT) || in->GetKey(SDL_SCANCODE_A);
  if (back) return -1.0f;  // both held: brake, as with the pedals
  return gas ? 1.0f : 0.0f;
}

void SandboxCar::Start() {
  joints_.clear();
  for (WheelJoint2D* j : gameObject().GetComponents<WheelJoint2D>()) joints_.emplace_back(j);
}

void SandboxCar::FixedUpdate() {
  const float key = KeyboardAxis();
  // Never reset here: after the first key press the script stays off, and releasing the keys gives
  // 0.
  if (key != 0.0f) keyboardTookOver_ = true;
  axis_ = keyboardTookOver_ ? key : ScriptAxis(elapsed_);
  elapsed_ += time().FixedDeltaTime();
  // A negative motor speed turns the wheels clockwise, which drives the car to the right.
  for (const Ref<WheelJoint2D>& ref : joints_) {
    WheelJoint2D* j = ref.Get();
    if (!j) continue;
    JointMotor2D m = j->Motor();
    m.motorSpeed = -axis_ * motorSpeed_;
    j->SetMotor(m);
    // At axis 0 the motor is switched off rather than held at speed 0, which would brake the
    // wheels.
    j->SetUseMotor(axis_ != 0.0f);
  }
}

}  // namespace sandbox
