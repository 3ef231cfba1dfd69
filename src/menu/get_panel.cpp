/*
 * Runs a reward popup from opening to payout. Show creates it, stores the reward and has Fill draw
 * it; the collect buttons and a finished video then meet in OnClick, which pays through Callback
 * and closes. OnDestroy pays when neither happened. The shared collected_ flag keeps these paths
 * from paying twice, and Amount does the scaling for all of them.
 */
#include "menu/get_panel.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <climits>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "game/game_context.h"
#include "menu/ani_handle.h"
#include "menu/canvas_panel.h"
#include "menu/fields.h"
#include "menu/lobby_art.h"
#include "rules/item_icon.h"

namespace menu {
namespace {

bool IsId(int type) { return type == 4 || type == 5; }

}  // namespace

int GetPanel::Amount(int type, int num, int factor) {
  if (IsId(type)) return num;  // a vehicle or map id is never scaled
  // Multiplied in 64 bits and then clamped: 2,000,000,000 times 2 would overflow an int, but pays
  // 2,147,483,647.
  const long long amount = static_cast<long long>(num) * factor;
  return static_cast<int>(std::clamp<long long>(amount, INT_MIN, INT_MAX));
}

void GetPanel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  LinkField(f, "img_icon", ctx, img_icon);
  LinkField(f, "txt_num", ctx, txt_num);
  LinkField(f, "AdNode", ctx, AdNode);
  LinkField(f, "AdText", ctx, AdText);
  LinkField(f, "mask", ctx, mask);
  LinkField(f, "btn_Mask", ctx, btn_Mask);
  LinkField(f, "btn_get", ctx, btn_get);
  LinkField(f, "canvasGroup", ctx, canvasGroup);
}

void GetPanel::Awake() {
  engine::Ref<GetPanel> self(this);
  for (engine::ui::Button* b : {btn_get.Get(), btn_Mask.Get()})
    if (b)
      b->onClick.AddListener([self] {
        if (self) self->OnClick(false);
      });
  if (AdNode)
    if (auto* b = AdNode->GetComponent<engine::ui::Button>())
      b->onClick.AddListener([self] {
        if (self) self->OnAdClick();
      });
}

GetPanel* GetPanel::Show(engine::Scene& scene, int type, int num, rules::RewardCollect callback,
                         const std::string& adPlace, int adFactor, int baseFactor) {
  GetPanel* panel = ShowUnderCanvas<GetPanel>(scene, kPath);
  if (!panel) {
    spdlog::error("reward popup {} is missing: reward type {} x{} paid at once", kPath, type, num);
    // No popup exists to pay later, so the callback runs here, before Show returns.
    if (callback) callback(type, Amount(type, num, baseFactor), false);
    return nullptr;
  }
  AniHandle::PlayOpen(panel->mask.Get(), panel->canvasGroup.Get());
  panel->RewardType = type;
  panel->Num = num;
  panel->Callback = std::move(callback);
  panel->AdPlace = adPlace;
  panel->AdFactor = adFactor;
  panel->BaseFactor = baseFactor;
  panel->video_.placement = adPlace;
  // Fill reads the reward type, amount, factors and ad place, so it has to follow the assignments
  // above.
  panel->Fill();
  if (game::GameContext* game = game::ContextOf(scene.services()); game && game->switchBanner) game->switchBanner();
  return panel;
}

// A video needs a placement, a positive factor and a reward type below 4, which rules out the id
// types 4 and 5.
bool GetPanel::HasVideoOption() const { return !AdPlace.empty() && AdFactor > 0 && RewardType < 4; }

void GetPanel::Fill() {
  if (txt_num) {
    txt_num->gameObject().SetActive(!IsId(RewardType));  // an id is no amount to show
    txt_num->text = game::FormatN0(services(), Num);
  }
  if (AdNode) AdNode->SetActive(HasVideoOption());
  // Alone, the collect button stands in the middle.
  if (auto* rt =
          btn_get && !HasVideoOption() ? btn_get->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr)
    rt->anchoredPosition.x = 0;
  if (AdText) AdText->text = "X " + std::to_string(AdFactor - BaseFactor + 1);
  if (!img_icon) return;
  const std::optional<rules::ItemIcon> icon = rules::GetItemIcon(RewardType, Num);
  if (!icon) return;
  // Shown inside the icon's box at its own proportions: our art is vector, it has no native size.
  img_icon->SetSprite(icon->atlas.empty() ? LobbyPicture(services(), icon->sprite)
                                          : AtlasSprite(services(), icon->atlas, icon->sprite));
}

void GetPanel::OnClick(bool isAd) {
  if (collected_) return;
  // While a video is pending, a tap on collect or beside the card is ignored; otherwise it would
  // pay the base amount and make the video's result worthless.
  if (!isAd && video_.Waiting()) return;  // the video decides
  // Set before the callback runs, so a call that comes back into this popup from there returns at
  // once.
  collected_ = true;
  // Moved into a local so the callback does not depend on the popup's member while it runs, then
  // cleared so that nothing is left to call.
  rules::RewardCollect collect = std::move(Callback);
  Callback = nullptr;
  // For an amount of 50 with BaseFactor 1 and AdFactor 3, a plain collect pays 50 and a finished
  // video 150.
  if (collect) collect(RewardType, Amount(RewardType, Num, isAd ? AdFactor : BaseFactor), isAd);
  game::GameContext* game = game::ContextOf(services());
  if (game && game->switchBanner) game->switchBanner();
  CloseAndDestroy(gameObject(), mask.Get(), canvasGroup.Get());
}

void GetPanel::OnAdClick() {
  if (collected_ || !HasVideoOption()) return;
  engine::Ref<GetPanel> self(this);
  video_.Press(game::RequireContext(services()), [self] {
    // The popup may be gone when the video ends. OnDestroy has then paid the base amount, and this
    // does nothing.
    if (self) self->OnClick(true);
  });
}

void GetPanel::OnDestroy() {
  // An empty Callback also covers a popup destroyed before Show gave it a reward.
  if (collected_ || !Callback) return;
  // Gone without a choice (its scene unloaded): the reward is still the player's.
  collected_ = true;
  rules::RewardCollect collect = std::move(Callback);
  collect(RewardType, Amount(RewardType, Num, BaseFactor), false);
}

}  // namespace menu
