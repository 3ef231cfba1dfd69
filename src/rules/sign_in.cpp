/*
 * Runs the daily claim from two profile fields, the number of claims made and the time of the last
 * one. The claim count picks the calendar day, the day picks a table row, and the row gives the
 * reward. SignInCallBack is where a claim is recorded and paid; ClaimSignInOnClose reaches it
 * directly or through the reward popup.
 */
#include "rules/sign_in.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "analytics/data_dot_controller.h"
#include "clock/clock.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "rules/services.h"
#include "tables/db_tool.h"

namespace rules {

bool TodaySignIn(game::GameContext& ctx) {
  const profile::PlayerData* p = rules::svc::Profile(ctx);
  if (!p) return false;
  // Compares whole days, not elapsed hours. After a claim on day 100, days 99 and 100 count as
  // claimed and 101 does not, so setting the clock back opens no new claim.
  return timing::Clock::DaysOf(ctx.clock.Now()) <= timing::Clock::DaysOf(timing::Clock::FromMillis(p->LastSignIn));
}

SignInReward GetSignInReward(game::GameContext& ctx, int day) {
  SignInReward reward;
  if (day < 0) return reward;
  const auto& table = DBTool::get_db_sign_in(ctx.tables);
  if (const tables::tmpl_sign_inEntity* row = table.GetEntity(day + 1)) {
    reward.first = true;
    bool base = row->first_type == 0;
    if (row->first_type == 4 || row->first_type == 5) {
      const profile::PlayerData* p = rules::svc::Profile(ctx);
      const std::vector<int>* flags = p ? (row->first_type == 4 ? &p->cars : &p->maps) : nullptr;
      // For cars and maps the award is a 1-based id, so id 3 is looked up at flag index 2. An
      // owned item switches the day to its base reward.
      base = flags && profile::GameData::GetListItem(*flags, row->first_award - 1) != 0;
    }
    reward.useBase = base;
    reward.rewardType = base ? row->base_type : row->first_type;
    reward.rewardNum = base ? row->base_award : row->first_award;
    return reward;
  }
  // Reached once the day has no row of its own. Day 25 without a row 26 uses row 25 % 21 + 1 = 5.
  if (const tables::tmpl_sign_inEntity* row = table.GetEntity(day % kSignInLoopDays + 1)) {
    reward.rewardType = row->base_type;
    reward.rewardNum = row->base_award;
  }
  return reward;
}

int SignInCheckDay(game::GameContext& ctx) {
  const profile::PlayerData* p = rules::svc::Profile(ctx);
  if (!p) return 0;
  // With 5 claims made the day is 5 before today's claim and 5 again after it, when the count is
  // 6. The floor covers a zero count whose stamp is not in the past.
  return std::max(p->SignInTimes - (TodaySignIn(ctx) ? 1 : 0), 0);
}

std::vector<SignInSlot> SignInPage(game::GameContext& ctx, int slots) {
  std::vector<SignInSlot> page;
  const profile::PlayerData* p = rules::svc::Profile(ctx);
  if (!p || slots < 1) return page;
  const int today = SignInCheckDay(ctx);
  // Integer division finds the page start: with 7 slots and today = 9 the page covers days 7 to
  // 13.
  const int first = slots * (today / slots);
  for (int j = 0; j < slots; ++j) {
    SignInSlot slot;
    slot.day = first + j;
    slot.reward = GetSignInReward(ctx, slot.day);
    slot.claimed = slot.day < p->SignInTimes;
    slot.today = slot.day == today && !slot.claimed;
    page.push_back(slot);
  }
  return page;
}

bool SignInCallBack(game::GameContext& ctx, int rewardType, int num, bool byVideo) {
  profile::PlayerData* p = svc::Profile(ctx);
  // Tested again here because the popup may call back long after the calendar closed.
  if (!p || TodaySignIn(ctx)) return false;
  p->SignInTimes += 1;
  p->LastSignIn = ctx.clock.NowMillis();
  ctx.gameData.GetAward(rewardType, num);
  // Read after the increment, so the first claim is reported as day 1, not 0.
  const int day = p->SignInTimes;
  if (day <= 7 || day % 7 == 0) {
    analytics::DataDotController& analytics = svc::Analytics(ctx);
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

bool ClaimSignInOnClose(game::GameContext& ctx, std::function<void()> claimed) {
  if (!svc::Profile(ctx) || TodaySignIn(ctx)) return false;
  const SignInReward reward = GetSignInReward(ctx, SignInCheckDay(ctx));
  if (reward.rewardType <= 0) {
    spdlog::error("sign-in: no reward row for day {}", SignInCheckDay(ctx));
    return false;
  }
  if (reward.rewardType > 3) {
    const bool paid = SignInCallBack(ctx, reward.rewardType, reward.rewardNum, false);
    if (paid && claimed) claimed();
    return paid;
  }
  // True here means only that the popup opened; the claim is recorded when its collect action
  // runs.
  return svc::ShowReward(
      ctx, reward.rewardType, reward.rewardNum,
      [&ctx, claimed = std::move(claimed)](int code, int amount, bool byVideo) {
        if (SignInCallBack(ctx, code, amount, byVideo) && claimed) claimed();
      },
      "sp9", 2, 1);
}

}  // namespace rules
