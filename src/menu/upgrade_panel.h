#pragma once
// The purchase confirmation of vehicles, maps and part levels. Parameters: title, description,
// price type (1 coins, 2 gems, 3 watched videos), price, target kind (0 part, 1 map, 2 vehicle),
// target index, picture path. The action completes the purchase.
#include <string>

#include "engine/core/routine.h"
#include "menu/pop_up_form.h"
#include "rules/payment.h"

namespace menu {

class UpgradePanel : public engine::ComponentT<UpgradePanel, PopUpForm> {
 public:
  engine::Ref<engine::ui::Text> txt_title, txt_des, txt_img_des, txt_btn_gold;
  engine::Ref<engine::ui::Button> btn_gold;
  engine::Ref<engine::ui::Image> a_icon, des_icon;
  engine::Ref<engine::GameObject> AdDiscountMark;

  bool isAdDiscount = false;
  int upgradeType = 0, upgradePrice = 0, upgradeU_type = 0, upgradeU_id = 0;

  UpgradePanel() { m_CurrentUIType = {UIFormPositionType::PopUp, UIFormShowType::BackChange}; }
  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void HideForm() override;

  // The pay button.
  void Pay();

 protected:
  void OnShow(const QB::FormArgs& parameters) override;

 private:
  rules::Purchase Purchase() const;
  void ShowPrice();
  engine::Routine CompleteWatched();
  bool paid_ = false;
};

}  // namespace menu
