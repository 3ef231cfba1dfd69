/*
 * Shows one purchase for confirmation and carries it out through the rules layer. OnShow unpacks
 * the positional parameters into the upgrade fields, and Purchase() bundles those for the discount
 * mark, the shortage test and the payment, so they all judge the same offer. The pay button and
 * the routine for videos already counted both lead to Pay, whose callbacks run the caller's
 * action, redraw the price or close the form.
 */
#include "menu/upgrade_panel.h"

#include "engine/core/game_object.h"
#include "game/game_context.h"
#include "menu/fields.h"
#include "menu/game_ui.h"
#include "menu/lobby_art.h"
#include "rules/services.h"

namespace menu {

using analytics::DataDotController;
using profile::GameData;
using profile::PlayerData;

void UpgradePanel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ReadPattern(f, ctx);
  if (formName.empty()) formName = "UpgradePanel";
  LinkField(f, "txt_title", ctx, txt_title);
  LinkField(f, "txt_des", ctx, txt_des);
  LinkField(f, "txt_img_des", ctx, txt_img_des);
  LinkField(f, "txt_btn_gold", ctx, txt_btn_gold);
  LinkField(f, "btn_gold", ctx, btn_gold);
  LinkField(f, "a_icon", ctx, a_icon);
  LinkField(f, "des_icon", ctx, des_icon);
  LinkField(f, "AdDiscountMark", ctx, AdDiscountMark);
}

rules::Purchase UpgradePanel::Purchase() const { return {upgradeType, upgradePrice, upgradeU_type, upgradeU_id}; }

void UpgradePanel::OnShow(const QB::FormArgs& p) {
  game::GameContext& game = game::RequireContext(services());
  // The same panel object can be shown again, and a flag left over from the previous purchase
  // would make Pay return at once.
  paid_ = false;
  upgradeType = QB::FormArgInt(p, 2);
  upgradePrice = QB::FormArgInt(p, 3);
  upgradeU_type = QB::FormArgInt(p, 4);
  upgradeU_id = QB::FormArgInt(p, 5);
  Listen(btn_gold.Get(), [this] { Pay(); });
  if (game.switchBanner) game.switchBanner();
  const std::string picture = QB::FormArgText(p, 6);
  engine::ui::SpritePtr sprite = picture.empty() ? nullptr : LobbyPicture(services(), picture);
  // The picture and the text description replace each other: an empty path, or one that yields no
  // sprite, hides the image and shows txt_des instead.
  if (des_icon) {
    des_icon->gameObject().SetActive(sprite != nullptr);
    if (sprite) des_icon->SetSprite(sprite);
  }
  if (txt_des) txt_des->gameObject().SetActive(sprite == nullptr);
  if (txt_title) txt_title->text = QB::FormArgText(p, 0);
  if (txt_des) txt_des->text = QB::FormArgText(p, 1);
  if (txt_img_des) txt_img_des->text = QB::FormArgText(p, 1);
  if (a_icon) a_icon->SetSprite(LobbyPicture(services(), UnlockIconPath(upgradeType)));
  ShowPrice();
  // Videos counted after an earlier confirmation closed can already pay: finish the purchase
  // (after this show, so that the close pops this form's own entry).
  if (upgradeType == 3 && !rules::IsPurchaseShort(game, Purchase())) StartRoutine(CompleteWatched());
}

engine::Routine UpgradePanel::CompleteWatched() {
  co_await engine::NextFrame();
  Pay();
}

void UpgradePanel::ShowPrice() {
  game::GameContext& game = game::RequireContext(services());
  const rules::Purchase purchase = Purchase();
  isAdDiscount = rules::IsDiscountedPurchase(game, purchase);
  if (AdDiscountMark) AdDiscountMark->SetActive(isAdDiscount);
  if (!txt_btn_gold) return;
  // For type 3 the label counts progress: with 2 videos watched and a price of 5 it reads 2/5
  // after two leading spaces. Other types show the bare price.
  txt_btn_gold->text = upgradeType == 3 ? "  " + game::FormatN0(services(), rules::WatchedCount(game, purchase)) + "/" +
                                              game::FormatN0(services(), upgradePrice)
                                        : game::FormatN0(services(), upgradePrice);
  txt_btn_gold->color = PriceColor(rules::IsPurchaseShort(game, purchase));
}

void UpgradePanel::Pay() {
  if (paid_) return;
  game::GameContext& game = game::RequireContext(services());
  engine::Ref<UpgradePanel> self(this);
  // Read before ConfirmPurchase, which can change the balance or the video count. The completion
  // step needs the state as it was at the press.
  const bool wasShort = rules::IsPurchaseShort(game, Purchase());
  rules::PurchaseEvents events;
  events.completion = [self, wasShort] {
    if (!self) return;
    // Set before the caller's action runs, so a Pay reached from inside that action stops at its
    // first line.
    self->paid_ = true;
    if (self->Callback) self->Callback();
    // Paid at the button (not by the last video): the tutorial moves on before the close.
    if (!wasShort && self->GetScene()) GameUI::OnPartUpgradePaid(*self->GetScene());
  };
  events.close = [self] {
    if (self) self->CloseSelf();
  };
  events.progressed = [self](int) {
    if (self) self->ShowPrice();
  };
  events.toppedUp = [self] {
    if (self) self->ShowPrice();
  };
  rules::ConfirmPurchase(game, Purchase(), std::move(events));
}

void UpgradePanel::HideForm() {
  if (engine::Scene* scene = GetScene()) GameUI::OnPartUpgradeClosed(*scene);
  // The context may be null here, unlike in the other methods, so the form still hides when there
  // is none.
  game::GameContext* game = game::ContextOf(services());
  if (game && game->switchBanner) game->switchBanner();
  PopUpForm::HideForm();
}

}  // namespace menu
