/*
 * Folds the two pedals into one axis for the vehicle controller. Button presses and key changes
 * seen in Update go through the same four press and release methods, which set a held flag and
 * then call Apply to refresh the pictures and HoriTemp together. Update also finds the controller
 * when there is none yet, and passes pause and boost to GamePlay.
 */
#include "run/my_car_input.h"

#include "analytics/data_dot_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "rules/services.h"
#include "run/game_play.h"
#include "run/my_car_controller.h"

namespace run {

void MyCarInput::GasDown() {
  if (!Enabled()) return;  // the run has ended
  isGasDown = true;
  profile::GameData& data = game::RequireContext(services()).gameData;
  // Moving the value from 2 to 20 makes this branch run once: later presses no longer match.
  if (data.isFirstGame == 2) {
    if (GamePlay* play = GamePlay::Instance(*this)) play->SetTutorOff();
    rules::svc::Analytics(game::RequireContext(services())).LogEvent("first_game_gas_succeed");
    data.isFirstGame = 20;
  }
  Apply();
}

void MyCarInput::GasUp() {
  if (!Enabled()) return;  // the run has ended
  isGasDown = false;
  Apply();
}

void MyCarInput::BrakeDown() {
  if (!Enabled()) return;  // the run has ended
  isBrakeDown = true;
  Apply();
}

void MyCarInput::BrakeUp() {
  if (!Enabled()) return;  // the run has ended
  isBrakeDown = false;
  Apply();
}

void MyCarInput::Apply() {
  gasPicture = isGasDown ? 1 : 0;
  brakePicture = isBrakeDown ? 3 : 2;
  if (!carController) return;
  // Brake wins over gas: both held gives -1, and letting the brake go with gas still held gives 1
  // at once.
  carController->HoriTemp = static_cast<float>(Axis(isGasDown, isBrakeDown));
}

void MyCarInput::Update() {
  if (!carController) {
    carController = GetScene()->FindObjectOfType<MyCarController>();
    // Pedals pressed before the controller was found changed only the flags, so the axis is set
    // from them now.
    if (carController) Apply();
  }
  // The keys and the pad press the same pedals, through the player's bindings.
  const engine::Input* input = services().input;
  if (!input) return;
  const bool gas = input->Held(engine::Action::Gas);
  const bool brake = input->Held(engine::Action::Brake);
  // Only a change is passed on; calling GasUp on every frame without the key would cancel a press
  // made on screen.
  if (gas != keyGas_) {
    keyGas_ = gas;
    if (gas)
      GasDown();
    else
      GasUp();
  }
  if (brake != keyBrake_) {
    keyBrake_ = brake;
    if (brake)
      BrakeDown();
    else
      BrakeUp();
  }
  GamePlay* play = GamePlay::Instance(*this);
  if (!play) return;
  if (input->Pressed(engine::Action::Pause)) play->TogglePause();
  if (input->Pressed(engine::Action::Boost)) play->UseBoost();
}

}  // namespace run
