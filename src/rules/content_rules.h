#pragma once
// The content check's steps for the rows whose rules live here: unlock codes, daily tasks,
// achievements, sign-in days and challenge options. Each reports to `check`.
#include "tables/content_check.h"

namespace rules {

// Every vehicle and map unlock code is free or kind:amount with a kind the shop knows.
void CheckUnlockCodes(tables::ContentCheck& check);
void CheckTaskRows(tables::ContentCheck& check);
void CheckAchievementRows(tables::ContentCheck& check);
// Enough sign-in days, each reward a known code naming an existing vehicle or map.
void CheckSignInDays(tables::ContentCheck& check);
// Each challenge option names an existing award of three amounts.
void CheckChallengeOptions(tables::ContentCheck& check);

}  // namespace rules
