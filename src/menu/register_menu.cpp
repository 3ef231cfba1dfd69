/*
 * Ties the menu's component types to the text names they are registered under. The strings are
 * separate from the class names: renaming a class does not change its string, and changing a
 * string also affects whatever looks the type up by it.
 */
#include "menu/register_menu.h"

#include "engine/core/component_registry.h"
#include "menu/achieve_panel.h"
#include "menu/ad_panel2.h"
#include "menu/ad_panel3.h"
#include "menu/ad_panel4.h"
#include "menu/audio_manager.h"
#include "menu/car_panel.h"
#include "menu/challenge_panel.h"
#include "menu/click_scale.h"
#include "menu/click_sound.h"
#include "menu/controls_panel.h"
#include "menu/cost_panel.h"
#include "menu/game_ui.h"
#include "menu/gao_fen_panel.h"
#include "menu/get_panel.h"
#include "menu/header.h"
#include "menu/map_panel.h"
#include "menu/my_slider.h"
#include "menu/my_toggle.h"
#include "menu/privacy_panel.h"
#include "menu/rate_panel.h"
#include "menu/setting_panel.h"
#include "menu/shop_panel.h"
#include "menu/sign_in_panel.h"
#include "menu/task_panel.h"
#include "menu/tips_panel.h"
#include "menu/ui_manager.h"
#include "menu/up_grade.h"
#include "menu/upgrade_panel.h"

namespace menu {
// Run this before loading templates that use these components. The registry belongs to the caller
// and is only filled here.
void RegisterMenuComponents(engine::ComponentRegistry& r) {
  r.Register<TipsPanel>("TipsPanel");
  r.Register<UIManager>("UIManager");
  r.Register<GameUI>("GameUI");
  r.Register<Header>("Header");
  r.Register<CarPanel>("CarPanel");
  // An item type is registered under a name of its own, apart from the panel it goes with, since
  // each is a component in its own right. It has no separate include here, and the same holds for
  // the other item types below.
  r.Register<CarItem>("CarItem");
  r.Register<MapPanel>("MapPanel");
  r.Register<MapItem>("MapItem");
  // UpGrade and UpgradePanel are two different types whose names also differ in case, so the
  // spelling of each string matters.
  r.Register<UpGrade>("UpGrade");
  r.Register<UpGrade_Item>("UpGrade_Item");
  r.Register<MySlider>("MySlider");
  r.Register<UpgradePanel>("UpgradePanel");
  r.Register<CostPanel>("CostPanel");
  r.Register<ControlsPanel>("ControlsPanel");
  r.Register<ShopPanel>("ShopPanel");
  r.Register<AdPanel2>("AdPanel2");
  r.Register<AdPanel3>("AdPanel3");
  r.Register<AdPanel4>("AdPanel4");
  r.Register<GetPanel>("GetPanel");
  r.Register<RatePanel>("RatePanel");
  r.Register<SettingPanel>("SettingPanel");
  r.Register<PrivacyPanel>("PrivacyPanel");
  r.Register<AudioManager>("AudioManager");
  r.Register<ClickScale>("ClickScale");
  r.Register<ClickSound>("ClickSound");
  r.Register<MyToggle>("MyToggle");
  // The progression panels.
  r.Register<TaskPanel>("TaskPanel");
  r.Register<TaskItem>("TaskItem");
  r.Register<SignInPanel>("SignInPanel");
  r.Register<SignInItem>("SignInItem");
  r.Register<AchievePanel>("AchievePanel");
  r.Register<AchieveItem>("AchieveItem");
  r.Register<ChallengePanel>("ChallengePanel");
  r.Register<GaoFenPanel>("GaoFenPanel");
  r.Register<GaoFenItem>("GaoFenItem");
  // The types ending in 2 are registered beside their namesakes, not in place of them.
  r.Register<GaoFenPanel2>("GaoFenPanel2");
  r.Register<GaoFenItem2>("GaoFenItem2");
}
}  // namespace menu
