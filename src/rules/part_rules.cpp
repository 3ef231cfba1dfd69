#include "rules/part_rules.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "analytics/data_dot_controller.h"
#include "profile/game_data.h"
#include "rules/services.h"

namespace DBTool {
namespace {

using rules::svc::Profile;

int Bought(const PlayerData& p, int partIndex) { return GameData::GetListItem(p.unlockparts, partIndex); }
int Fitted(const PlayerData& p, int partIndex) { return GameData::GetListItem(p.parts, partIndex); }

}  // namespace

bool IsPartMaxLevel(int partIndex) {
  const PlayerData* p = Profile();
  const int bought = p ? Bought(*p, partIndex) : 0;
  return bought + 1 >= GetMaxPartLevel(partIndex);
}

bool IsCarMaxLevel(int carIndex) {
  for (int i = 0; i < 4; ++i)
    if (!IsPartMaxLevel(4 * carIndex + i)) return false;
  return true;
}

float GetNextLevelCost(const tmpl_partsEntity& part, int level) {
  const std::string cell = GetPartlevel(part, level + 1);
  if (cell.empty()) return 0;
  return ReadSplitNums(cell).front();
}

std::vector<float> GetPartParam(int partIndex) {
  const tmpl_partsEntity* part = get_db_parts().GetEntity(partIndex + 1);
  if (!part) return {};
  const PlayerData* p = Profile();
  // A fitted level outside the ladder (an edited or damaged profile) would read an empty cell.
  const int top = std::max(GetMaxPartLevel(*part) - 1, 0);
  const int fitted = std::clamp(p ? Fitted(*p, partIndex) : 0, 0, top);
  std::vector<float> values = ReadSplitNums(GetPartlevel(*part, fitted));
  values.front() = ReadSplitNums(part->Type).front();
  return values;
}

bool FitNextPartLevel(int partIndex) {
  PlayerData* p = Profile();
  if (!p || Fitted(*p, partIndex) >= Bought(*p, partIndex)) return false;
  GameData::SetListItem(p->parts, partIndex, Fitted(*p, partIndex) + 1);
  return true;
}

bool FitLastPartLevel(int partIndex) {
  PlayerData* p = Profile();
  if (!p || Fitted(*p, partIndex) <= 0) return false;
  GameData::SetListItem(p->parts, partIndex, Fitted(*p, partIndex) - 1);
  return true;
}

void RequestPartUpgrade(int partId) {
  const tmpl_partsEntity* part = get_db_parts().GetEntity(partId);
  PlayerData* p = Profile();
  if (!part || !p) return;
  const int index = partId - 1;
  if (IsPartMaxLevel(index)) {
    rules::svc::Tip(rules::kTipMaxLevel);
    return;
  }
  spdlog::info("Upgrade part:{} currLevel:{}", partId, Fitted(*p, index) + 1);
  GameData::SetListItem(p->parts, index, Bought(*p, index));
  const int price = static_cast<int>(GetNextLevelCost(*part, Fitted(*p, index)));
  rules::svc::ShowForm(
      "UpgradePanel", [partId] { UpgradePart(partId, true); },
      {rules::svc::L(part->partsName), rules::svc::L(GetPartDes(*part)), 1, price, 0, 0, std::string()});
}

bool UpgradePart(int partId, bool showAd) {
  PlayerData* p = Profile();
  const int index = partId - 1;
  if (!p || IsPartMaxLevel(index)) return false;
  GameData::SetListItem(p->parts, index, Fitted(*p, index) + 1);
  GameData::SetListItem(p->unlockparts, index, Bought(*p, index) + 1);
  rules::svc::RefreshLobby(-1, -1);
  rules::svc::Analytics().UpgradeModule(partId, p->carID, Bought(*p, index) + 1);
  const long long boughtLevels = std::accumulate(p->unlockparts.begin(), p->unlockparts.end(), 0LL);
  if (showAd && boughtLevels > 3) rules::svc::ShowAd(QB::AdsType::AT_Interstitial, "cp4", nullptr);
  return true;
}

void UpgradePartByVideo(int partId) {
  if (IsPartMaxLevel(partId - 1)) {
    rules::svc::Tip(rules::kTipMaxLevel);
    return;
  }
  rules::svc::ShowAd(QB::AdsType::AT_RewardVideo, "sp10", [partId](const QB::QBAdData& result) {
    if (result.Skipped()) return;
    if (!result.Succeeded()) {
      rules::svc::Tip(rules::kTipVideoLoading);
      return;
    }
    UpgradePart(partId, false);
  });
}

}  // namespace DBTool
