#pragma once
// The part level ladder: bought and fitted levels, prices, the values a fitted level gives the car,
// and the part upgrade with its interstitial rule.
#include <vector>

#include "tables/db_tool.h"

namespace game {
class GameContext;
}

namespace rules {

// The bought level of the part (index = part id - 1) is its last level. A part without a row counts
// as at its top (nothing to buy).
bool IsPartMaxLevel(game::GameContext& ctx, int partIndex);
// All four parts of the car (part indices 4c .. 4c + 3) are at their top.
bool IsCarMaxLevel(game::GameContext& ctx, int carIndex);
// The coin price of level index level + 1 (cell level(level + 2)); 0 when that cell is empty.
float GetNextLevelCost(game::GameContext& ctx, const tables::tmpl_partsEntity& part, int level);
// The numbers of the fitted level's cell with the first (the price) replaced by the part's Type.
// The fitted level is kept inside the ladder; empty when the part has no row.
std::vector<float> GetPartParam(game::GameContext& ctx, int partIndex);
// The same at `fittedLevel` instead of the profile's (kept inside the part's ladder).
std::vector<float> GetPartParam(game::GameContext& ctx, int partIndex, int fittedLevel);

// Fit the next / previous bought level; false when there is none.
bool FitNextPartLevel(game::GameContext& ctx, int partIndex);
bool FitLastPartLevel(game::GameContext& ctx, int partIndex);

// The upgrade button of a part (1-based id): at the top shows "升到最大等级"; otherwise fits the
// bought level and opens "UpgradePanel" priced at the next level, UpgradePart(ctx, partId, true) on success.
void RequestPartUpgrade(game::GameContext& ctx, int partId);
// One level more, bought and fitted; lobby refresh and the upgrade event. A paid upgrade (`showAd`)
// that leaves the bought levels of the whole profile summing above 3 asks for the "cp4"
// interstitial. Does nothing at the top level (returns false).
bool UpgradePart(game::GameContext& ctx, int partId, bool showAd);
// The free level for a completed rewarded video at "sp10" (no interstitial).
void UpgradePartByVideo(game::GameContext& ctx, int partId);

}  // namespace rules
