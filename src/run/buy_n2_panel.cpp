/*
 * Offers a boost for a rewarded video and guards the states around it. Opening attaches the button
 * listeners at once, but freezes game time and lets touches in only when its animation ends;
 * closing takes all of this back. A video that succeeds adds the boost to the profile, tells the
 * run and closes the panel, while a skipped or failed one leaves the panel as it is.
 */
#include "run/buy_n2_panel.h"

#include <nlohmann/json.hpp>

#include "analytics/data_dot_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "rules/services.h"
#include "run/game_play.h"

namespace run {

void BuyN2Panel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ctx.Link(f.value("BuyBtn", nlohmann::json()), BuyBtn);
  ctx.Link(f.value("CloseBtn", nlohmann::json()), CloseBtn);
  ctx.Link(f.value("Canvasgroup", nlohmann::json()), Canvasgroup);
  ctx.Link(f.value("Mask", nlohmann::json()), Mask);
}

std::vector<RunPanel::Field> BuyN2Panel::Fields() const {
  return {{"BuyBtn", BuyBtn.Get()}, {"CloseBtn", CloseBtn.Get()}, {"Mask", Mask.Get()}};
}

void BuyN2Panel::SetTouchable(bool on) {
  if (!Canvasgroup) return;
  Canvasgroup->interactable = on;
  Canvasgroup->blocksRaycasts = on;
}

void BuyN2Panel::InitComponent() {
  if (Canvasgroup) Canvasgroup->alpha = 0;
  SetTouchable(false);
  if (Mask) Mask->gameObject().SetActive(false);
}

void BuyN2Panel::OpenPanel() {
  if (open_) return;
  open_ = true;
  // Added at each opening and removed in ClosePanel; without that removal every reopening would
  // stack up another handler.
  if (BuyBtn) BuyBtn->onClick.AddListener([this] { BuyBtnOnClick(); });
  if (CloseBtn) CloseBtn->onClick.AddListener([this] { ClosePanel(); });
  if (Mask) Mask->gameObject().SetActive(true);
  PlayOpen(*this, Mask.Get(), Canvasgroup.Get(), [this] {
    // Only an opening that was not closed meanwhile stops the game.
    if (!open_) return;
    if (engine::Scene* scene = GetScene()) scene->time().SetTimeScale(0);
    SetTouchable(true);
  });
}

void BuyN2Panel::ClosePanel() {
  if (!open_) return;
  open_ = false;
  // Sets the scale to 1 rather than to a remembered value, also when the panel closes before its
  // opening animation has stopped the time.
  if (engine::Scene* scene = GetScene()) scene->time().SetTimeScale(1);
  if (BuyBtn) BuyBtn->onClick.RemoveAllListeners();
  if (CloseBtn) CloseBtn->onClick.RemoveAllListeners();
  SetTouchable(false);
  engine::Ref<engine::ui::Image> mask(Mask.Get());
  PlayClose(*this, Mask.Get(), Canvasgroup.Get(), [mask] {
    if (mask) mask->gameObject().SetActive(false);
  });
}

void BuyN2Panel::BuyBtnOnClick() {
  // One request at a time: the flag falls only when the answer arrives, so closing and reopening
  // the panel meanwhile cannot ask for a second video.
  if (!open_ || videoPending_) return;
  game::GameContext& ctx = game::RequireContext(services());
  videoPending_ = true;
  engine::Ref<BuyN2Panel> self(this);
  rules::svc::ShowAd(ctx, QB::AdsType::AT_RewardVideo, kPlacement, [self](const QB::QBAdData& result) {
    // The answer may come after the run's scene is gone.
    if (!self) return;
    game::GameContext& game = game::RequireContext(self->services());
    self->videoPending_ = false;
    // Skipping gives neither boost nor message; any other failure shows a tip.
    if (result.Skipped()) return;
    if (!result.Succeeded()) {
      rules::svc::Tip(game, rules::kTipVideoLoading);
      return;
    }
    // The boost is granted even if the panel was closed while the video ran; ClosePanel below then
    // returns at once.
    if (game.gameData.playerData) game.gameData.playerData->nitrogen += 1;
    if (GamePlay* play = GamePlay::Instance(*self)) play->ChangN2Num();
    rules::svc::Analytics(game).LogEvent("main_open_NITROGEN_ADsuccess");
    self->ClosePanel();
  });
}

}  // namespace run
