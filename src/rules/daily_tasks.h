#pragma once
// The three daily tasks and the day's challenge draw; progress is today's run statistics.
#include "tables/progression_tables.h"

namespace DBTool {

// Whole local days since 1970-01-01 of now.
long long TodayNumber();
// At most once per local day (a clock set back never re-draws): three different tasks, the day's
// challenge map, goal and reward; today's statistics start again from zero. Nothing is saved.
void RandomDailyTask();
// Open tasks whose target today's statistics reach become claimable (state 1).
void RefreshTaskData();
// Today's statistic for a task type (1 fuel ... 10 hitTomb); 0 for any other type.
int DailyTaskValue(int type);
// Some task waits to be claimed (the header's task badge).
bool HasCompletedTask();
// A task card's bar: today's value over the target, 0..1 (a target of 0 or less shows full).
float TaskProgress(const tmpl_taskEntity& task);

}  // namespace DBTool

namespace rules {

// The claim button of task slot 0..2 (state 1): the reward popup with "sp6", twice for a video.
// False when the slot has nothing to claim.
bool ClaimTask(int slot);
// What the popup collected for the slot: credits it, marks the slot claimed, the first-task event
// of the day (while the sign-in count is 7 or less) and "main_open_Daily_<slot + 1>". A slot that is
// already claimed pays nothing again.
void OnTaskAward(int slot, int awardType, int num, bool byVideo);

}  // namespace rules
