#pragma once
// The bar at the top of the lobby: coins, gems and boosts, their offers, the buttons of the
// progression screens with their red marks, the coin gift and the vehicle discount countdown.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine {
class Scene;
}

namespace menu {

class Header : public engine::ComponentT<Header> {
 public:
  engine::Ref<engine::ui::Button> btn_ad_gold, btn_diamond_gold, btn_danqi_gold;
  engine::Ref<engine::ui::Text> txt_gold, txt_diamond, txt_nitrogen;
  engine::Ref<engine::ui::Button> btn_task, btn_achv, btn_setting, btn_signIn;
  engine::Ref<engine::ui::Button> btn_goldDiscount, btn_adDiscount;
  engine::Ref<engine::GameObject> task_gang, achieve_gang;
  engine::Ref<engine::ui::Text> txt_adDiscountTime;

  static constexpr int kGoldGifts = 5;
  static constexpr int kGoldGift = 150000;

  // The live header of `scene`, or nullptr.
  static Header* Instance(engine::Scene& scene);
  // Redraws the header of `scene` if it has one.
  static void Refresh(engine::Scene& scene);

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
  void Refresh();

  void BuyGold();
  void BuyDiamond();
  void BuyNitrogen();
  void GetNitrogen();
  void OnGoldDiscount();
  void OnAdDiscount();

  // The discount's remaining time as "m:ss" in whole seconds (0:00 in the last second).
  static std::string DiscountText(std::int64_t millisLeft);

 private:
  engine::Routine WaitForProfile();
  engine::Routine DiscountCountdown();
  void StartGiftAnimation();
  bool gift_animating_ = false;
};

}  // namespace menu
