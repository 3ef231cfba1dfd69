/*
 * Mirrors the run's boost state on a button. A press goes to GamePlay::UseBoost and changes
 * nothing here; Update then polls the cooldown and the profile's count each frame and redraws from
 * them, so a boost fired by any route looks the same. ShowGetAni is the exception, as it writes to
 * the profile itself.
 */
#include "run/nitrogen_ui.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "run/game_play.h"
#include "run/run_effects.h"

namespace run {

void NitrogenUI::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ctx.Link(f.value("cd", nlohmann::json()), cd);
  ctx.Link(f.value("number", nlohmann::json()), number);
}

void NitrogenUI::Awake() {
  if (engine::GameObject* child = gameObject().FindChild("btn_Nit"))
    nitrogen = child->GetComponent<engine::ui::Button>();
  // The button is this object's child: it goes with it.
  if (nitrogen) nitrogen->onPress.AddListener([this] { Fire(); });
}

void NitrogenUI::Start() {
  if (cd) {
    cd->fillAmount = 1;
    cd->gameObject().SetActive(false);
  }
  ChangN2Num();
}

void NitrogenUI::Fire() {
  GamePlay* play = GamePlay::Instance(*this);
  if (!play) return;
  play->UseBoost();  // opens the offer when no boost is left
}

// Without player data the number shown is 0.
void NitrogenUI::ChangN2Num() {
  const auto& player = game::RequireContext(services()).gameData.playerData;
  if (number) number->text = game::FormatN0(services(), player ? player->nitrogen : 0);
}

void NitrogenUI::ShowGetAni() {
  if (auto& player = game::RequireContext(services()).gameData.playerData) player->nitrogen += 1;
  ChangN2Num();
  if (!nitrogen) return;
  engine::TweenScheduler& tw = run::Tweens(*this);
  engine::GameObject& button = nitrogen->gameObject();
  // The tween below is tagged with the button as its target, so a second grant in quick succession
  // finds the first one here and ends it before scaling again.
  tw.KillTweensOf(&button, true);
  tw.Scale(button, 1.5f, 0.25).SetLoops(2, engine::LoopType::Yoyo).SetTarget(&button);
}

void NitrogenUI::Update() {
  const GamePlay* play = GamePlay::Instance(*this);
  if (!play) return;
  const float left = play->boostCooldown;
  // While a cooldown runs down the value only falls, so a rise since the last frame means a new
  // boost. From 0 to the full cooldown punches; the small margin ignores rounding noise.
  if (left > shownCooldown_ + 1e-4f) {
    // A boost just fired (from the button or the keyboard): the button punches.
    run::Tweens(*this).PunchScale(gameObject(), {0.15f, 0.15f, 0}, 0.5, 3, 1).SetTarget(&gameObject());
  }
  shownCooldown_ = left;
  const auto& player = game::RequireContext(services()).gameData.playerData;
  // The shown count starts at -1, so even a count of 0 is written on the first pass.
  if (const int boosts = player ? player->nitrogen : 0; boosts != shownCount_) {
    shownCount_ = boosts;
    ChangN2Num();
  }
  const bool cooling = left > 0;
  if (cd) {
    if (cd->gameObject().ActiveSelf() != cooling) cd->gameObject().SetActive(cooling);
    // The fill is the share of cooldown left: half of kBoostCooldown remaining gives 0.5.
    cd->fillAmount = cooling ? left / GamePlay::kBoostCooldown : 1;
  }
  // Fire has no cooldown test of its own; the button is switched off here instead.
  if (nitrogen) nitrogen->interactable = !cooling;
}

}  // namespace run
