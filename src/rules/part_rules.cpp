/*
 * Keeps two levels for each part, both counted from 0: the highest one bought and the one fitted,
 * which the player may lower and raise again for free up to the bought level. RequestPartUpgrade
 * asks for payment and UpgradePartByVideo for a video; both end in UpgradePart, which raises the
 * two levels. Part indices count from 0 and part ids from 1.
 */
#include "rules/part_rules.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "analytics/data_dot_controller.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "rules/reward_video.h"
#include "rules/services.h"

namespace rules {
namespace {

using rules::svc::Profile;

int Bought(const profile::PlayerData& p, int partIndex) {
  return profile::GameData::GetListItem(p.unlockparts, partIndex);
}
int Fitted(const profile::PlayerData& p, int partIndex) { return profile::GameData::GetListItem(p.parts, partIndex); }

}  // namespace

bool IsPartMaxLevel(game::GameContext& ctx, int partIndex) {
  const profile::PlayerData* p = Profile(ctx);
  const int bought = p ? Bought(*p, partIndex) : 0;
  // With five levels in the table the last one is number 4, so a bought level of 4 is the maximum.
  // Without a profile the part counts as not upgraded.
  return bought + 1 >= DBTool::GetMaxPartLevel(ctx.tables, partIndex);
}

bool IsCarMaxLevel(game::GameContext& ctx, int carIndex) {
  for (int i = 0; i < 4; ++i)
    if (!IsPartMaxLevel(ctx, 4 * carIndex + i)) return false;
  return true;
}

float GetNextLevelCost(game::GameContext& ctx, const tables::tmpl_partsEntity& part, int level) {
  const std::string cell = DBTool::GetPartlevel(part, level + 1);
  // An empty cell means there is no further level, and the cost is then 0. The test also keeps
  // front from being called for a cell without numbers.
  if (cell.empty()) return 0;
  return DBTool::ReadSplitNums(ctx.numbers, cell).front();
}

std::vector<float> GetPartParam(game::GameContext& ctx, int partIndex) {
  const profile::PlayerData* p = Profile(ctx);
  return GetPartParam(ctx, partIndex, p ? Fitted(*p, partIndex) : 0);
}

// Returns the numbers of the fitted level with the first one, the price, replaced by the first
// number of the part's Type. A cell of 200, 5 and 7 with Type 3 gives 3, 5 and 7. An unknown part
// gives an empty list, which callers must expect.
std::vector<float> GetPartParam(game::GameContext& ctx, int partIndex, int fittedLevel) {
  const tables::tmpl_partsEntity* part = DBTool::get_db_parts(ctx.tables).GetEntity(partIndex + 1);
  if (!part) return {};
  // A fitted level outside the ladder (an edited or damaged profile) would read an empty cell.
  const int top = std::max(DBTool::GetMaxPartLevel(*part) - 1, 0);
  const int fitted = std::clamp(fittedLevel, 0, top);
  std::vector<float> values = DBTool::ReadSplitNums(ctx.numbers, DBTool::GetPartlevel(*part, fitted));
  values.front() = DBTool::ReadSplitNums(ctx.numbers, part->Type).front();
  return values;
}

bool FitNextPartLevel(game::GameContext& ctx, int partIndex) {
  profile::PlayerData* p = Profile(ctx);
  // The bought level is the ceiling, so stepping up here never grants a level that was not paid
  // for.
  if (!p || Fitted(*p, partIndex) >= Bought(*p, partIndex)) return false;
  profile::GameData::SetListItem(p->parts, partIndex, Fitted(*p, partIndex) + 1);
  return true;
}

bool FitLastPartLevel(game::GameContext& ctx, int partIndex) {
  profile::PlayerData* p = Profile(ctx);
  if (!p || Fitted(*p, partIndex) <= 0) return false;
  profile::GameData::SetListItem(p->parts, partIndex, Fitted(*p, partIndex) - 1);
  return true;
}

void RequestPartUpgrade(game::GameContext& ctx, int partId) {
  const tables::tmpl_partsEntity* part = DBTool::get_db_parts(ctx.tables).GetEntity(partId);
  profile::PlayerData* p = Profile(ctx);
  if (!part || !p) return;
  const int index = partId - 1;
  if (IsPartMaxLevel(ctx, index)) {
    rules::svc::Tip(ctx, rules::kTipMaxLevel);
    return;
  }
  spdlog::info("Upgrade part:{} currLevel:{}", partId, Fitted(*p, index) + 1);
  // Brings the fitted level up to the bought one before the price is read. With 3 bought and 1
  // fitted, the price is that of level 4, and UpgradePart then raises both levels from 3 to 4
  // together.
  profile::GameData::SetListItem(p->parts, index, Bought(*p, index));
  const int price = static_cast<int>(GetNextLevelCost(ctx, *part, Fitted(*p, index)));
  rules::svc::ShowForm(ctx, "UpgradePanel", [&ctx, partId] { UpgradePart(ctx, partId, true); },
                       {rules::svc::L(ctx, part->partsName), rules::svc::L(ctx, DBTool::GetPartDes(ctx.tables, *part)),
                        1, price, 0, 0, std::string()});
}

bool UpgradePart(game::GameContext& ctx, int partId, bool showAd) {
  profile::PlayerData* p = Profile(ctx);
  const int index = partId - 1;
  // The maximum is tested again because this runs when the form or video completes, and the part
  // may have been upgraded since the request.
  if (!p || IsPartMaxLevel(ctx, index)) return false;
  profile::GameData::SetListItem(p->parts, index, Fitted(*p, index) + 1);
  profile::GameData::SetListItem(p->unlockparts, index, Bought(*p, index) + 1);
  rules::svc::RefreshLobby(ctx, -1, -1);
  // Reads the level after the increase and adds 1, so the first upgrade is reported as level 2.
  rules::svc::Analytics(ctx).UpgradeModule(partId, p->carID, Bought(*p, index) + 1);
  // Adds up the levels of all parts, including the one just bought, so the interstitial can first
  // appear with the fourth upgrade. The video path passes false and shows none.
  const long long boughtLevels = std::accumulate(p->unlockparts.begin(), p->unlockparts.end(), 0LL);
  if (showAd && boughtLevels > 3) rules::svc::ShowAd(ctx, QB::AdsType::AT_Interstitial, "cp4", nullptr);
  return true;
}

void UpgradePartByVideo(game::GameContext& ctx, int partId) {
  if (IsPartMaxLevel(ctx, partId - 1)) {
    rules::svc::Tip(ctx, rules::kTipMaxLevel);
    return;
  }
  PlayRewardVideo(ctx, "sp10", [&ctx, partId] { UpgradePart(ctx, partId, false); });
}

}  // namespace rules
