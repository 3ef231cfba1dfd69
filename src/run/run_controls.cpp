/*
 * Passes button presses on to the run and mirrors the run's state on the buttons. Start adds the
 * listeners: the pedals call MyCarInput, while boost and pause go to the GamePlay found at the
 * moment of the press. Update polls the pedal pictures and the boost count, and touches a picture
 * or text only when its value differs from the last one shown. Those remembered values start at
 * -1, so the first real value gets written.
 */
#include "run/run_controls.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "run/game_play.h"
#include "run/my_car_input.h"

namespace run {

const char* RunControls::PedalSprite(int p) {
  // 1 and 3 are the pressed pictures; 0 and any unknown number fall back to the released gas
  // pedal.
  switch (p) {
    case 1:
      return "art/ui/pedal_gas_pressed";
    case 2:
      return "art/ui/pedal_brake";
    case 3:
      return "art/ui/pedal_brake_pressed";
    default:
      return "art/ui/pedal_gas";
  }
}

void RunControls::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ctx.Link(f.value("input", nlohmann::json()), input);
  ctx.Link(f.value("gasButton", nlohmann::json()), gasButton);
  ctx.Link(f.value("brakeButton", nlohmann::json()), brakeButton);
  ctx.Link(f.value("boostButton", nlohmann::json()), boostButton);
  ctx.Link(f.value("pauseButton", nlohmann::json()), pauseButton);
  ctx.Link(f.value("boostCountText", nlohmann::json()), boostCountText);
}

void RunControls::Start() {
  // Placed as a template of its own, the controls find the run's input through the run.
  if (!input)
    if (GamePlay* play = GamePlay::Instance(*this)) input = play->gameObject().GetComponent<MyCarInput>();
  // The listeners look the input up again on each press: the run may have replaced it.
  engine::Ref<RunControls> self = this;
  // Makes a listener from a member function, so the four pedal events share one check that both
  // the controls and the input still exist.
  auto pedal = [self](void (MyCarInput::*call)()) {
    return [self, call] {
      if (self && self->input) (self->input.Get()->*call)();
    };
  };
  if (gasButton) {
    // Press and release are wired as a pair, since a held pedal needs the second call to end.
    gasButton->onPress.AddListener(pedal(&MyCarInput::GasDown));
    gasButton->onRelease.AddListener(pedal(&MyCarInput::GasUp));
  }
  if (brakeButton) {
    brakeButton->onPress.AddListener(pedal(&MyCarInput::BrakeDown));
    brakeButton->onRelease.AddListener(pedal(&MyCarInput::BrakeUp));
  }
  // The buttons live in this scene, so the scene outlives their listeners.
  engine::Scene* scene = GetScene();
  if (boostButton && scene) {
    boostButton->onPress.AddListener([scene] {
      if (GamePlay* play = GamePlay::Instance(*scene)) play->UseBoost();
    });
  }
  if (pauseButton && scene) {
    pauseButton->onClick.AddListener([scene] {
      if (GamePlay* play = GamePlay::Instance(*scene)) play->TogglePause();
    });
  }
}

void RunControls::ShowPicture(engine::ui::Button* button, int picture, int& shown) {
  if (!button || picture == shown) return;
  // The reference is the caller's memory for this one button, gasShown_ or brakeShown_, so the two
  // pedals do not disturb each other.
  shown = picture;
  if (auto* image = button->gameObject().GetComponent<engine::ui::Image>()) {
    image->sprite = nullptr;  // resolved again from the name when drawn
    image->spriteRef = PedalSprite(picture);
  }
}

void RunControls::Update() {
  if (input) {
    ShowPicture(gasButton.Get(), input->gasPicture, gasShown_);
    ShowPicture(brakeButton.Get(), input->brakePicture, brakeShown_);
  }
  const auto& player = game::RequireContext(services()).gameData.playerData;
  // Without player data the count is taken as 0. A drop from 3 to 2 rewrites the text once, and
  // further frames at 2 skip the formatting.
  const int boosts = player ? player->nitrogen : 0;
  if (boostCountText && boosts != boostsShown_) {
    boostsShown_ = boosts;
    boostCountText->text = game::FormatN0(services(), boosts);
  }
}

}  // namespace run
