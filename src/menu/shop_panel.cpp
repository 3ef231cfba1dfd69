/*
 * Connects the shop tab's three buttons to the header's purchase methods, finding the header at
 * click time rather than keeping a pointer to it.
 */
#include "menu/shop_panel.h"

#include "engine/core/game_object.h"
#include "menu/fields.h"
#include "menu/header.h"

namespace menu {

void ShopPanel::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  LinkField(f, "btn_gold", ctx, btn_gold);
  LinkField(f, "btn_diamond", ctx, btn_diamond);
  LinkField(f, "btn_nitrogen", ctx, btn_nitrogen);
}

void ShopPanel::Awake() {
  engine::Ref<ShopPanel> self(this);
  auto bind = [self](engine::ui::Button* b, void (Header::*offer)()) {
    if (b)
      b->onClick.AddListener([self, offer] {
        // A click after the panel is gone does nothing, because the listener holds only a Ref.
        if (!self) return;
        if (Header* h = Header::Instance(*self->GetScene())) (h->*offer)();
      });
  };
  bind(btn_gold.Get(), &Header::BuyGold);
  bind(btn_diamond.Get(), &Header::BuyDiamond);
  bind(btn_nitrogen.Get(), &Header::BuyNitrogen);
}

}  // namespace menu
