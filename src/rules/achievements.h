#pragma once
// The end-of-run update (today's statistics, lifetime counters, best distances), achievements and
// their claims.
#include <functional>

#include "rules/racing_data.h"
#include "tables/db_tool.h"

namespace game {
class GameContext;
}

namespace rules {

// Once per finished run: the challenge reward, today's statistics and the lifetime counters, then
// one save of the whole record.
void RacingOver(game::GameContext& ctx, const rules::RacingData& data);
// The parts of RacingOver; neither saves.
void UpdateDailyData(game::GameContext& ctx, const rules::RacingData& data);
// Records the run under the challenge's map while the run is the daily challenge.
void UpdateAchieveData(game::GameContext& ctx, const rules::RacingData& data);

// Recomputes the derived counters (maps and cars bought, cars at their top, achievements claimed),
// then RefreshAchieveState.
void RefreshAchieveData(game::GameContext& ctx);
// Reached state per achievement row; the "reached" event goes out once in a profile's life.
void RefreshAchieveState(game::GameContext& ctx);
// Some achievement is reached and not yet claimed (the header's badge).
bool HasAchieveRedPoint(game::GameContext& ctx);
// The achievement's reward has been claimed.
bool IsAchieveCompleted(game::GameContext& ctx, int achieveIndex);
bool IsAchieveCompleted(game::GameContext& ctx, const tables::tmpl_achievementsEntity& row);
// The lifetime counter an achievement row tests (0 for types 9 and outside 1..13).
int AchieveValue(game::GameContext& ctx, const tables::tmpl_achievementsEntity& row);
// An achievement card's bar: the counter over the target, 0..1 (a target of 0 or less shows full).
float AchieveProgress(game::GameContext& ctx, const tables::tmpl_achievementsEntity& row);

// Best distance in metres of a car on a map.
int GetDis(game::GameContext& ctx, int mapIndex, int carIndex);
void SetDis(game::GameContext& ctx, int mapIndex, int carIndex, int metres);

// The claim button of an achievement (index = id - 1) that is reached and not claimed: shows the
// gem reward popup ("sp8"). The claim is made when the popup pays: the achievement is marked
// claimed, the claimed event goes out, the gems are added (AddAchievementGems) and `paid` runs
// with the code, the amount and whether a video was watched. Leaving the popup without collecting
// leaves the achievement claimable, and a second popup for the same achievement pays nothing.
// False when not offered.
using AchievementPaid = std::function<void(int rewardType, int award, bool byVideo)>;
bool ClaimAchievement(game::GameContext& ctx, int achieveIndex, AchievementPaid paid = {});
// The achievement panel's gem handler: adds the gems; without a video an interstitial at "cp5";
// the achievements event with the number claimed.
void AddAchievementGems(game::GameContext& ctx, int rewardType, int award, bool byVideo);

}  // namespace rules
