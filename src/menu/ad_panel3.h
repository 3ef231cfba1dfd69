#pragma once
// The pay-or-video offer: pay the price in coins or gems, or watch a rewarded video. Parameters:
// text, price type (1 coins, 2 gems), price, placement. The action is the grant.
#include "menu/video_offer_form.h"

namespace menu {

class AdPanel3 : public engine::ComponentT<AdPanel3, VideoOfferForm> {
 public:
  engine::Ref<engine::ui::Button> btn_gold;
  engine::Ref<engine::ui::Text> txt_btn_gold;
  engine::Ref<engine::ui::Image> img_gold_icon;
  int priceType = 0, price = 0;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  // The pay button. The balance is checked at the press, not when the offer opened: currency
  // spent meanwhile (another panel, a video's top-up) counts, and the balance never goes below 0.
  void Pay();
  // The player holds at least the price in the price type's currency now.
  bool CanPay() const;

 protected:
  void OnShow(const QB::FormArgs& parameters) override;

 private:
  void ShowPrice();
};

}  // namespace menu
