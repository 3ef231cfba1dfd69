#pragma once
// The sign-in calendar: one claim per local day, a reward per claim, a page of N days.
#include <functional>
#include <vector>

namespace game {
class GameContext;
}

namespace rules {

// Rows of the calendar's second and later passes.
inline constexpr int kSignInLoopDays = 21;

struct SignInReward {
  int rewardType = 0;  // reward code; 0 when the table has no row for the day
  int rewardNum = 0;
  bool first = false;   // the day has its own row (first pass through the calendar)
  bool useBase = true;  // the row's base reward applies
};

// Today's reward is already claimed: today's local date is not later than that of LastSignIn.
bool TodaySignIn(game::GameContext& ctx);
// The reward of day D (0-based: the D-th claim). On the first pass a row's special reward, unless
// it has none or names a car / map whose bought flag is already set; afterwards the base reward of
// row (D mod 21) + 1.
SignInReward GetSignInReward(game::GameContext& ctx, int day);
// Today's day on the calendar: the claims made, less one when today's is made.
int SignInCheckDay(game::GameContext& ctx);

struct SignInSlot {
  int day = 0;  // 0-based day shown
  SignInReward reward;
  bool claimed = false;
  bool today = false;
};
// The page of `slots` days that holds today.
std::vector<SignInSlot> SignInPage(game::GameContext& ctx, int slots);

// The sign-in claim: one more claim stamped now, the reward credited, and the claim events on days
// 1 to 7 and every seventh day. Refused (false) while today's claim is already made.
bool SignInCallBack(game::GameContext& ctx, int rewardType, int num, bool byVideo);
// The calendar closing: when today is unclaimed, a car or map is claimed at once, coins, gems and
// nitrogen through the reward popup ("sp9", twice for a video). `claimed` runs after a claim was
// paid (the lobby redraws). False when nothing was claimed or offered.
bool ClaimSignInOnClose(game::GameContext& ctx, std::function<void()> claimed = {});

}  // namespace rules
