#pragma once
// The cost confirmation of a plain price (a paid challenge start). Parameters: text, price type
// (1 coins, 2 gems), price. The action runs once the price is paid.
#include "menu/pop_up_form.h"

namespace menu {

class CostPanel : public engine::ComponentT<CostPanel, PopUpForm> {
 public:
  engine::Ref<engine::ui::Button> btn_ad;
  engine::Ref<engine::ui::Text> txt_des, txt_btn;
  engine::Ref<engine::ui::Image> a_icon;
  int priceType = 0, price = 0;

  CostPanel() { m_CurrentUIType = {UIFormPositionType::PopUp, UIFormShowType::BackChange}; }
  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void HideForm() override;

  // The pay button. Pays once: after paying it does nothing until the panel is shown again.
  void Pay();
  bool Paid() const { return paid_; }

 protected:
  void OnShow(const QB::FormArgs& parameters) override;

 private:
  void Fill();
  bool paid_ = false;
};

}  // namespace menu
