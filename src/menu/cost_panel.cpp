/*
 * Shows a price with its currency icon and charges it once. OnShow takes text, type and price by
 * position and clears the paid flag, Fill colours the price by the current profile, and Pay leaves
 * the charge to ConfirmCost. The banner is switched on show and again on hide, so the two calls
 * have to stay paired.
 */
#include "menu/cost_panel.h"

#include "engine/core/game_object.h"
#include "game/game_context.h"
#include "menu/ani_handle.h"
#include "menu/fields.h"
#include "menu/lobby_art.h"
#include "rules/payment.h"
#include "rules/services.h"

namespace menu {

using analytics::DataDotController;
using profile::GameData;
using profile::PlayerData;

void CostPanel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ReadPattern(f, ctx);
  if (formName.empty()) formName = "CostPanel";
  LinkField(f, "btn_ad", ctx, btn_ad);
  LinkField(f, "txt_des", ctx, txt_des);
  LinkField(f, "txt_btn", ctx, txt_btn);
  LinkField(f, "a_icon", ctx, a_icon);
}

void CostPanel::OnShow(const QB::FormArgs& p) {
  game::GameContext& game = game::RequireContext(services());
  paid_ = false;
  priceType = QB::FormArgInt(p, 1);
  price = QB::FormArgInt(p, 2);
  if (game.switchBanner) game.switchBanner();
  if (txt_des) txt_des->text = QB::FormArgText(p, 0);
  if (a_icon) a_icon->SetSprite(LobbyPicture(services(), UnlockIconPath(priceType)));
  Listen(btn_ad.Get(), [this] { Pay(); });
  Fill();
}

void CostPanel::Fill() {
  const PlayerData* p = rules::svc::Profile(game::RequireContext(services()));
  // No profile counts as short, and any type other than 1 is compared with diamonds. A balance
  // equal to the price is enough.
  const bool shortOf = !p || (priceType == 1 ? p->goldcoin < price : p->diamond < price);
  if (txt_btn) {
    txt_btn->text = game::FormatN0(services(), price);
    txt_btn->color = PriceColor(shortOf);
  }
  if (btn_ad) btn_ad->interactable = true;
}

void CostPanel::Pay() {
  if (paid_) return;
  game::GameContext& game = game::RequireContext(services());
  // The callback may run after the panel has gone, so it tests this reference first.
  engine::Ref<CostPanel> self(this);
  const rules::PayOutcome outcome = rules::ConfirmCost(game, priceType, price, Callback, [self] {
    if (!self) return;
    self->Fill();
    AniHandle::PlayOpen(self->mask.Get(), self->canvasGroup.Get());
  });
  if (outcome == rules::PayOutcome::Paid) {
    // The panel stays up while the paid run loads; a second press must not charge again.
    paid_ = true;
    if (btn_ad) btn_ad->interactable = false;
  }
}

void CostPanel::HideForm() {
  // Hiding works without a game context, unlike showing, which requires one.
  game::GameContext* game = game::ContextOf(services());
  if (game && game->switchBanner) game->switchBanner();
  PopUpForm::HideForm();
}

}  // namespace menu
