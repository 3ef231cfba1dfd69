#include "rules/sign_in.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "analytics/data_dot_controller.h"
#include "clock/clock.h"
#include "profile/game_data.h"
#include "rules/services.h"
#include "tables/db_tool.h"

namespace DBTool {

bool TodaySignIn() {
  const PlayerData* p = rules::svc::Profile();
  if (!p) return false;
  return Clock::DaysOf(Clock::Now()) <= Clock::DaysOf(Clock::FromMillis(p->LastSignIn));
}

SignInReward GetSignInReward(int day) {
  SignInReward reward;
  if (day < 0) return reward;
  const auto& table = get_db_sign_in();
  if (const tmpl_sign_inEntity* row = table.GetEntity(day + 1)) {
    reward.first = true;
    bool base = row->first_type == 0;
    if (row->first_type == 4 || row->first_type == 5) {
      const PlayerData* p = rules::svc::Profile();
      const std::vector<int>* flags = p ? (row->first_type == 4 ? &p->cars : &p->maps) : nullptr;
      base = flags && GameData::GetListItem(*flags, row->first_award - 1) != 0;
    }
    reward.useBase = base;
    reward.rewardType = base ? row->base_type : row->first_type;
    reward.rewardNum = base ? row->base_award : row->first_award;
    return reward;
  }
  if (const tmpl_sign_inEntity* row = table.GetEntity(day % kSignInLoopDays + 1)) {
    reward.rewardType = row->base_type;
    reward.rewardNum = row->base_award;
  }
  return reward;
}

int SignInCheckDay() {
  const PlayerData* p = rules::svc::Profile();
  if (!p) return 0;
  return std::max(p->SignInTimes - (TodaySignIn() ? 1 : 0), 0);
}

std::vector<SignInSlot> SignInPage(int slots) {
  std::vector<SignInSlot> page;
  const PlayerData* p = rules::svc::Profile();
  if (!p || slots < 1) return page;
  const int today = SignInCheckDay();
  const int first = slots * (today / slots);
  for (int j = 0; j < slots; ++j) {
    SignInSlot slot;
    slot.day = first + j;
    slot.reward = GetSignInReward(slot.day);
    slot.claimed = slot.day < p->SignInTimes;
    slot.today = slot.day == today && !slot.claimed;
    page.push_back(slot);
  }
  return page;
}

}  // namespace DBTool

namespace rules {

bool SignInCallBack(int rewardType, int num, bool byVideo) {
  PlayerData* p = svc::Profile();
  if (!p || DBTool::TodaySignIn()) return false;
  p->SignInTimes += 1;
  p->LastSignIn = Clock::NowMillis();
  GameData::Instance().GetAward(rewardType, num);
  const int day = p->SignInTimes;
  if (day <= 7 || day % 7 == 0) {
    DataDotController& analytics = svc::Analytics();
    analytics.SendGameEvent(1, {{"Day", day}});
    if (byVideo) {
      analytics.SendGameEvent(2, {{"Day", day}});
      analytics.LogEvent("main_open_daygiftx2success");
    } else {
      analytics.LogEvent("main_open_daygift_success");
    }
  }
  return true;
}

bool ClaimSignInOnClose() {
  if (!svc::Profile() || DBTool::TodaySignIn()) return false;
  const DBTool::SignInReward reward = DBTool::GetSignInReward(DBTool::SignInCheckDay());
  if (reward.rewardType <= 0) {
    spdlog::error("sign-in: no reward row for day {}", DBTool::SignInCheckDay());
    return false;
  }
  if (reward.rewardType > 3) return SignInCallBack(reward.rewardType, reward.rewardNum, false);
  return svc::ShowReward(
      reward.rewardType, reward.rewardNum,
      [](int code, int amount, bool byVideo) { SignInCallBack(code, amount, byVideo); }, "sp9", 2, 1);
}

}  // namespace rules
