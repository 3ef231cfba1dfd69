#pragma once
// Drives the physics sandbox car: the axis (+1 gas, -1 brake/reverse, 0 none) turns every
// wheel joint on the object into a motor. The axis comes from the keyboard (right / D gas,
// left / A reverse) once a key has been pressed, and until then from a timed script, so that
// headless runs are driven the same way every time.
//
// JSON: {"type": "SandboxCar", "motorSpeed": 1500 (deg/s), "script": [[time, axis], ...]}
//       the script holds each axis value from its time (game seconds) until the next entry.

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/joint2d.h"

namespace sandbox {

class SandboxCar : public engine::ComponentT<SandboxCar> {
 public:
  using Script = std::vector<std::pair<float, float>>;

  float MotorSpeed() const { return motorSpeed_; }
  void SetMotorSpeed(float degreesPerSecond) { motorSpeed_ = degreesPerSecond; }
  const Script& GetScript() const { return script_; }
  void SetScript(Script script) { script_ = std::move(script); }
  float Axis() const { return axis_; }
  // The axis the script gives at game time t.
  float ScriptAxis(double t) const;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Start() override;
  void FixedUpdate() override;

 private:
  float KeyboardAxis();
  float motorSpeed_ = 1500.0f;
  Script script_;
  float axis_ = 0.0f;
  bool keyboardTookOver_ = false;
  double elapsed_ = 0.0;
  std::vector<engine::Ref<engine::WheelJoint2D>> joints_;  // found at start: the car's wheel joints
};

}  // namespace sandbox
