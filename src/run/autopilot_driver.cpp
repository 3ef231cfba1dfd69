/*
 * Turns the state of the current run's car into one pedal decision per call. Steer finds the run,
 * starts its clock when the run is new, samples the car into a view and asks the policy. The
 * answer goes out as presses and releases on the input component, plus a boost start when the
 * command asks for one.
 */
#include "run/autopilot_driver.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "run/game_play.h"
#include "run/my_car_controller.h"
#include "run/my_car_input.h"

namespace run {
namespace {

float Tilt(float degrees) {
  // fmod keeps the sign of its input, so negative angles are lifted into 0..360 first: -190
  // becomes 170, 270 becomes -90, and exactly 180 stays 180.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  return a > 180.0f ? a - 360.0f : a;
}

// Presses the pedals the way a player would, through the run's input component.
void Press(MyCarInput& input, int axis) {
  if (axis > 0) {
    // The opposite pedal is let go before the new one goes down, and the flags keep a held pedal
    // from being pressed again every frame.
    if (input.isBrakeDown) input.BrakeUp();
    if (!input.isGasDown) input.GasDown();
  } else if (axis < 0) {
    if (input.isGasDown) input.GasUp();
    if (!input.isBrakeDown) input.BrakeDown();
  } else {
    if (input.isGasDown) input.GasUp();
    if (input.isBrakeDown) input.BrakeUp();
  }
}

}  // namespace

std::unique_ptr<AutopilotDriver> AutopilotDriver::Make(const std::string& policy, std::string& error) {
  std::unique_ptr<AutopilotDriver> driver(new AutopilotDriver(policy));
  driver->pilot_ = MakeAutopilot(policy, error);
  if (!driver->pilot_) return nullptr;
  return driver;
}

void AutopilotDriver::Steer(engine::Scene& scene, double gameTime) {
  GamePlay* play = GamePlay::Instance(scene);
  if (!play || !play->car || !play->carController) return;
  if (play != run_.Get()) {
    // A new run: the policy starts again from its first second.
    std::string error;
    if (run_) pilot_ = MakeAutopilot(policy_, error);
    if (!pilot_) return;
    run_ = engine::Ref<GamePlay>(play);
    runStart_ = gameTime;
  }
  MyCarInput* input = play->gameObject().GetComponent<MyCarInput>();
  const MyCarController& c = *play->carController;
  // Checked before Decide, so the policy is not consulted while the input is disabled, although
  // the run's clock has already started.
  if (!input || !input->Enabled() || !c.rigid) return;
  AutopilotView view;
  view.time = gameTime - runStart_;
  view.grounded = c.isGrounded;
  view.tilt = Tilt(c.rigid->Rotation());
  view.angularVelocity = c.rigid->AngularVelocity();
  view.speedX = c.rigid->Velocity().x;
  const AutopilotCommand cmd = pilot_->Decide(view);
  Press(*input, cmd.axis);
  if (cmd.boost) play->StartNitrogen();
}

}  // namespace run
