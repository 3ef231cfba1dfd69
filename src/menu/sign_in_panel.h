#pragma once
// The sign-in calendar: a page of days around today, each with its reward; today's reward is
// claimed when the calendar closes.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "menu/pop_up_form.h"
#include "rules/sign_in.h"
#include "tables/progression_tables.h"

namespace menu {

class SignInItem : public engine::ComponentT<SignInItem> {
 public:
  static constexpr int LoopDay = rules::kSignInLoopDays;  // rows of the sign-in cycle

  engine::Ref<engine::ui::Text> IndexText, RewardText;
  engine::Ref<engine::ui::Image> SmallRewardIcon, BigRewardIcon;
  engine::Ref<engine::GameObject> GetMark, TodayMark;
  engine::Ref<engine::GameObject> bgBlue, bgGray, bgRed, bgYellow;
  engine::Ref<engine::GameObject> vfxRed, vfxYellow;

  int Index = 0;
  int SignInDay = 0;  // 0-based day number
  bool IsToday = false;
  tables::tmpl_sign_inEntity info;  // the day's row
  int rewardType = 0, rewardNum = 0;
  bool get = false;  // already claimed
  bool first = false;
  bool useBase = true;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void SetData(int index, const rules::SignInSlot& slot);

 private:
  void ShowVisuals();
};

class SignInPanel : public engine::ComponentT<SignInPanel, PopUpForm> {
 public:
  std::vector<engine::Ref<SignInItem>> SignInItemList;
  engine::Ref<engine::GameObject> obj_claimed;  // the "come back tomorrow" line, once today is claimed
  int CheckDay = 0;                             // 0-based index of today's sign-in
  bool IsSignIn = false;

  SignInPanel() { m_CurrentUIType = {UIFormPositionType::PopUp, UIFormShowType::BackChange}; }
  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  // Closing claims today's reward when it is still open (the claim itself is
  // rules::SignInCallBack); the lobby redraws after it.
  void HideForm() override;

 protected:
  void OnShow(const QB::FormArgs& parameters) override;
};

}  // namespace menu
