/*
 * Runs the daily challenge from its button to its reward. PlayChallenge starts it free, asks for
 * gems or offers the missing car; BeginChallengeRun sets IsChallenge, and without that flag
 * UpdateJiangLi pays nothing at the end of the run.
 */
#include "rules/challenge.h"

#include "analytics/data_dot_controller.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "rules/ownership.h"
#include "rules/services.h"

namespace rules {

void UpdateJiangLi(game::GameContext& ctx, const RacingData& data) {
  profile::PlayerData* p = rules::svc::Profile(ctx);
  if (!p || !ctx.gameData.IsChallenge) return;
  profile::DailyTask& task = p->dailytask;
  // State 2 means already paid. The distance is compared untruncated, so 499.9 m misses a target
  // of 500.
  if (task.jl_state == 2 || static_cast<double>(data.distance) < static_cast<double>(task.jl_dis)) return;
  switch (task.jl_type) {
    case 0:
      p->goldcoin += task.jl_num;
      break;
    case 1:
      p->diamond += task.jl_num;
      break;
    case 2:
      p->nitrogen += task.jl_num;
      break;
    default:
      break;
  }
  // Set for an unknown reward type too, which closes the task without paying.
  task.jl_state = 2;
}

ChallengeStart PlayChallenge(game::GameContext& ctx, std::function<void()> startChallenge) {
  profile::PlayerData* p = svc::Profile(ctx);
  if (!p) return ChallengeStart::CarOffered;
  const int carIndex = p->carID;
  // A locked car leads to its purchase and returns before a free start is used up.
  if (!IsCarUnLock(ctx, carIndex)) {
    BuyCar(ctx, carIndex + 1, [&ctx, carIndex] { svc::RefreshLobby(ctx, carIndex + 1, -1); });
    return ChallengeStart::CarOffered;
  }
  p->double_award = false;
  if (p->dailytask.jl_times < kFreeChallengeStarts) {
    p->dailytask.jl_times += 1;
    if (startChallenge) startChallenge();
    return ChallengeStart::Started;
  }
  // startChallenge is handed to the panel, not called here, and jl_times stays as it is.
  svc::ShowForm(ctx, "CostPanel", std::move(startChallenge),
                {svc::L(ctx, "准备好迎接挑战了吗?"), 2, kChallengeGemPrice});
  return ChallengeStart::CostAsked;
}

void BeginChallengeRun(game::GameContext& ctx) {
  ctx.gameData.IsChallenge = true;
  const profile::PlayerData* p = svc::Profile(ctx);
  if (p && p->SignInTimes <= 7)
    svc::Analytics(ctx).SendGameEvent(3, {{"Times", p->dailytask.jl_times}, {"Day", p->SignInTimes}});
}

}  // namespace rules
