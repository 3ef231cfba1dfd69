#pragma once
// The lobby's shop tab: the header's three offers (coins, gems, a boost) as large cards.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace menu {

class ShopPanel : public engine::ComponentT<ShopPanel> {
 public:
  engine::Ref<engine::ui::Button> btn_gold, btn_diamond, btn_nitrogen;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
};

}  // namespace menu
