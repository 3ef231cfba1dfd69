#pragma once
// The three daily tasks and the day's challenge draw; progress is today's run statistics.
#include <functional>

#include "tables/progression_tables.h"

namespace game {
class GameContext;
}

namespace rules {

// Whole local days since 1970-01-01 of now.
long long TodayNumber(game::GameContext& ctx);
// At most once per local day (a clock set back never re-draws): three different tasks, the day's
// challenge map, goal and reward; today's statistics start again from zero. Nothing is saved.
void RandomDailyTask(game::GameContext& ctx);
// Open tasks whose target today's statistics reach become claimable (state 1).
void RefreshTaskData(game::GameContext& ctx);
// Today's statistic for a task type (1 fuel ... 10 hitTomb); 0 for any other type.
int DailyTaskValue(game::GameContext& ctx, int type);
// Some task waits to be claimed (the header's task badge).
bool HasCompletedTask(game::GameContext& ctx);
// A task card's bar: today's value over the target, 0..1 (a target of 0 or less shows full).
float TaskProgress(game::GameContext& ctx, const tables::tmpl_taskEntity& task);

// The claim button of task slot 0..2 (state 1): the reward popup with "sp6", twice for a video.
// `claimed` runs once the popup has paid (the card redraws). False when the slot has nothing to claim.
bool ClaimTask(game::GameContext& ctx, int slot, std::function<void()> claimed = {});
// What the popup collected for the slot: credits it, marks the slot claimed, the first-task event
// of the day (while the sign-in count is 7 or less) and "main_open_Daily_<slot + 1>". A slot that is
// already claimed pays nothing again.
void OnTaskAward(game::GameContext& ctx, int slot, int awardType, int num, bool byVideo);

}  // namespace rules
