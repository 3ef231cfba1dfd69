/*
 * Offers a reward for either a rewarded video or a price in coins or diamonds. OnShow reads the
 * text, price type, price and video placement, in that order, and sets up both ways. Pay checks
 * the balance again at the click, since it may have changed since the offer opened.
 */
#include "menu/ad_panel3.h"

#include "game/game_context.h"
#include "menu/fields.h"
#include "menu/lobby_art.h"
#include "rules/services.h"

namespace menu {

void AdPanel3::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ReadOffer(f, ctx, "AdPanel3");
  LinkField(f, "btn_gold", ctx, btn_gold);
  LinkField(f, "txt_btn_gold", ctx, txt_btn_gold);
  LinkField(f, "img_gold_icon", ctx, img_gold_icon);
}

void AdPanel3::OnShow(const QB::FormArgs& p) {
  if (txt_des) txt_des->text = QB::FormArgText(p, 0);
  priceType = QB::FormArgInt(p, 1);
  price = QB::FormArgInt(p, 2);
  if (img_gold_icon)
    img_gold_icon->SetSprite(LobbyPicture(services(), priceType == 1 ? "ui/lobby/Icon" : "ui/lobby/icon_zuanshi"));
  ShowPrice();
  Listen(btn_gold.Get(), [this] { Pay(); });
  OfferVideo(QB::FormArgText(p, 3), "main_open_NITROGEN_ADsuccess");
}

bool AdPanel3::CanPay() const {
  const profile::PlayerData* p = rules::svc::Profile(game::RequireContext(services()));
  // A negative price is refused, because subtracting it would raise the balance.
  if (!p || price < 0) return false;
  if (priceType == 1) return p->goldcoin >= price;
  if (priceType == 2) return p->diamond >= price;
  return false;
}

void AdPanel3::ShowPrice() {
  if (!txt_btn_gold) return;
  txt_btn_gold->text = game::FormatN0(services(), price);
  txt_btn_gold->color = PriceColor(!CanPay());
}

void AdPanel3::Pay() {
  // Keeps a further click from charging again once the reward is granted.
  if (Granted()) return;
  if (!CanPay()) {
    ShowPrice();  // the balance fell since the offer opened: say so, take nothing
    return;
  }
  profile::PlayerData* p = rules::svc::Profile(game::RequireContext(services()));
  // CanPay lets only types 1 and 2 through and needs a profile, so the else branch is diamonds and
  // p is not null.
  if (priceType == 1)
    p->goldcoin -= price;
  else
    p->diamond -= price;
  Grant("main_open_NITROGEN_GEMSsuccess");
  rules::svc::RefreshLobby(game::RequireContext(services()), -1, -1);
}

}  // namespace menu
