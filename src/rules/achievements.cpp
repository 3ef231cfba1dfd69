/*
 * Adds a finished run to the profile's daily and lifetime counters, derives from them which
 * achievements are reached, and pays their rewards. Everything works on the one PlayerData, and
 * most functions do nothing without it. A counter reaching its row's target sets the row's state
 * to 1, which ClaimAchievement requires; the list achieveState.ids records what was claimed.
 * States and derived counters are only as fresh as the last RefreshAchieveData. Achievement
 * indices are the row id minus 1.
 */
#include "rules/achievements.h"

#include <algorithm>

#include "analytics/data_dot_controller.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "rules/challenge.h"
#include "rules/ownership.h"
#include "rules/part_rules.h"
#include "rules/services.h"

namespace rules {
namespace {

using rules::svc::Profile;

// Run distances count in whole metres, truncated towards zero.
int Metres(float distance) { return static_cast<int>(distance); }

// Gives the element's address, or null when the index is negative or past the end, so callers test
// and use it in one `if`.
template <std::size_t N>
int* Slot(std::array<int, N>& values, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? &values[static_cast<std::size_t>(index)] : nullptr;
}

bool Claimed(const profile::PlayerData& p, int index) {
  return std::find(p.achieveState.ids.begin(), p.achieveState.ids.end(), index) != p.achieveState.ids.end();
}

}  // namespace

// The counters are added to, so a second call with the same data would count the run twice.
void RacingOver(game::GameContext& ctx, const RacingData& data) {
  UpdateJiangLi(ctx, data);
  UpdateDailyData(ctx, data);
  UpdateAchieveData(ctx, data);
  // One save after every part: a kill between two saves would keep today's distance and drop
  // the lifetime one.
  rules::svc::Save(ctx);
}

void UpdateDailyData(game::GameContext& ctx, const RacingData& data) {
  profile::PlayerData* p = Profile(ctx);
  if (!p) return;
  profile::TongJiData& d = p->dailydata;
  d.fuel += data.fuel;
  d.diamond += data.diamond;
  d.gold += data.gold;
  // Each run is truncated before it is added: two runs of 99.9 m make 198, not 199.
  d.distance += Metres(data.distance);
  d.flip += data.flip;
  d.backflip += data.backflip;
  d.neckflip += data.neckflip;
  d.jump += data.jump;
  d.hitTree += data.hitTree;
  d.hitTomb += data.hitTomb;
}

void UpdateAchieveData(game::GameContext& ctx, const RacingData& data) {
  profile::PlayerData* p = Profile(ctx);
  if (!p) return;
  profile::AchieveData& a = p->achieveData;
  const int car = p->carID;
  const int map = ctx.gameData.IsChallenge ? p->dailytask.jl_map_id : p->mapID;
  const int d = Metres(data.distance);
  a.distance += d;
  a.flip += data.flip;
  a.backflip += data.backflip;
  a.neckflip += data.neckflip;
  // The best single run, not a total.
  a.sigle_gold = std::max(a.sigle_gold, data.gold);
  // The fixed arrays bound the content (15 cars, 20 maps); an index past them is not recorded there.
  if (int* v = Slot(a.car_dis, car)) *v += d;
  if (int* v = Slot(a.car_jump, car)) *v += data.jump;
  // The map keeps its best run while the car above sums them: runs of 300 m and 200 m leave 300
  // here and add 500 to car_dis.
  if (int* v = Slot(a.map_dis, map)) *v = std::max(*v, d);
  a.get_fuel += data.fuel;
  // SetDis overwrites without comparing, so the larger value has to be chosen here.
  SetDis(ctx, map, car, std::max(GetDis(ctx, map, car), d));
}

// Best distances lie in one flat list, a block of kBestDistanceStride entries for each map.
// carIndex must stay below the stride, or it would land in the next map's block.
int GetDis(game::GameContext& ctx, int mapIndex, int carIndex) {
  const profile::PlayerData* p = Profile(ctx);
  return p ? profile::GameData::GetListItem(p->gaofen, carIndex + mapIndex * profile::kBestDistanceStride) : 0;
}

void SetDis(game::GameContext& ctx, int mapIndex, int carIndex, int metres) {
  if (profile::PlayerData* p = Profile(ctx))
    profile::GameData::SetListItem(p->gaofen, carIndex + mapIndex * profile::kBestDistanceStride, metres);
}

// Types 2, 3, 4 and 12 read counters that RefreshAchieveData recomputes, so they can be stale
// until it has run; the others are kept up by UpdateAchieveData.
int AchieveValue(game::GameContext& ctx, const tables::tmpl_achievementsEntity& row) {
  profile::PlayerData* p = Profile(ctx);
  if (!p) return 0;
  profile::AchieveData& a = p->achieveData;
  switch (row.type) {
    case 1:
      return a.distance;
    case 2:
      return a.unlockLevel;
    case 3:
      return a.unlockCar;
    case 4:
      return a.maxCar;
    case 5:
      return a.flip;
    case 6:
      return a.backflip;
    case 7:
      return a.neckflip;
    case 8:
      return a.sigle_gold;
    case 10: {
      // Specify_requirements counts cars from 1: a 3 reads index 2, and a 0 falls outside the
      // array and gives 0.
      const int* v = Slot(a.car_dis, row.Specify_requirements - 1);
      return v ? *v : 0;
    }
    case 11: {
      const int* v = Slot(a.car_jump, row.Specify_requirements - 1);
      return v ? *v : 0;
    }
    case 12:
      return a.complete_achieve;
    case 13:
      return a.get_fuel;
    default:
      return 0;
  }
}

float AchieveProgress(game::GameContext& ctx, const tables::tmpl_achievementsEntity& row) {
  // Also keeps the division below from a zero target. With a target of 200, a counter of 150 gives
  // 0.75 and 500 gives 1.
  if (row.param <= 0) return 1.0f;
  return std::clamp(static_cast<float>(AchieveValue(ctx, row)) / static_cast<float>(row.param), 0.0f, 1.0f);
}

void RefreshAchieveData(game::GameContext& ctx) {
  profile::PlayerData* p = Profile(ctx);
  if (!p) return;
  profile::AchieveData& a = p->achieveData;
  const int maps = static_cast<int>(DBTool::get_db_maps(ctx.tables).Table.size());
  const int cars = static_cast<int>(DBTool::get_db_cars(ctx.tables).Table.size());
  // Counted afresh from 0, so repeated calls do not inflate it. The sum is the number of maps
  // owned as long as the list holds 0 or 1 for each.
  a.unlockLevel = 0;
  for (int i = 0; i < maps; ++i) a.unlockLevel += profile::GameData::GetListItem(p->maps, i);
  a.unlockCar = 0;
  for (int i = 0; i < cars; ++i) a.unlockCar += profile::GameData::GetListItem(p->cars, i);
  a.maxCar = 0;
  for (int i = 0; i < cars; ++i) a.maxCar += IsCarMaxLevel(ctx, i) ? 1 : 0;
  // Must come before the state refresh, because type 12 tests this counter.
  a.complete_achieve = static_cast<int>(p->achieveState.ids.size());
  RefreshAchieveState(ctx);
}

void RefreshAchieveState(game::GameContext& ctx) {
  profile::PlayerData* p = Profile(ctx);
  if (!p) return;
  profile::AchieveState& s = p->achieveState;
  const auto& rows = DBTool::get_db_achieves(ctx.tables).Table;
  // A table of another size resets the states. Nothing is lost: the loop below works them out
  // again, and the claims are kept separately in ids.
  if (s.state.size() != rows.size()) s.state.assign(rows.size(), 0);
  for (const tables::tmpl_achievementsEntity& row : rows) {
    const int a = row.id - 1;
    if (a < 0 || static_cast<std::size_t>(a) >= s.state.size()) continue;
    // A state can fall back to 0 when its counter is below the target, for instance after the
    // target was raised.
    if (AchieveValue(ctx, row) < row.param) {
      s.state[static_cast<std::size_t>(a)] = 0;
      continue;
    }
    // This is set for claimed achievements too, so 1 means reached, not claimable; callers must
    // also look in ids.
    s.state[static_cast<std::size_t>(a)] = 1;
    // compl_ids remembers the event across later drops and rises of the state. An index past the
    // array sends no event.
    int* sent = Slot(s.compl_ids, a);
    if (sent && *sent == 0) {
      rules::svc::Analytics(ctx).ReachMilepost(a);
      *sent = 1;
    }
  }
}

// More than a query: the refresh rewrites the counters and states and may send "reached" events.
bool HasAchieveRedPoint(game::GameContext& ctx) {
  RefreshAchieveData(ctx);
  const profile::PlayerData* p = Profile(ctx);
  if (!p) return false;
  for (std::size_t a = 0; a < p->achieveState.state.size(); ++a)
    if (p->achieveState.state[a] == 1 && !Claimed(*p, static_cast<int>(a))) return true;
  return false;
}

bool IsAchieveCompleted(game::GameContext& ctx, int achieveIndex) {
  const profile::PlayerData* p = Profile(ctx);
  return p && Claimed(*p, achieveIndex);
}

bool IsAchieveCompleted(game::GameContext& ctx, const tables::tmpl_achievementsEntity& row) {
  return IsAchieveCompleted(ctx, row.id - 1);
}

bool ClaimAchievement(game::GameContext& ctx, int achieveIndex, AchievementPaid paid) {
  profile::PlayerData* p = svc::Profile(ctx);
  const tables::tmpl_achievementsEntity* row = DBTool::get_db_achieves(ctx.tables).GetEntity(achieveIndex + 1);
  if (!p || !row || achieveIndex < 0) return false;
  const auto a = static_cast<std::size_t>(achieveIndex);
  // The size test comes first because the states may not have been filled yet; then the index is
  // refused.
  if (a >= p->achieveState.state.size() || p->achieveState.state[a] != 1 || IsAchieveCompleted(ctx, achieveIndex))
    return false;
  // Claimed on collecting, not on opening: a popup left any other way must not cost the gems.
  return svc::ShowReward(
      ctx, 2, row->award,
      [&ctx, achieveIndex, paid = std::move(paid)](int code, int amount, bool byVideo) {
        // Runs when the popup pays, so the profile is looked up again rather than captured. ctx is
        // held by reference and must outlive the popup.
        profile::PlayerData* pd = svc::Profile(ctx);
        if (!pd || IsAchieveCompleted(ctx, achieveIndex)) return;  // paid once per profile
        const auto i = static_cast<std::size_t>(achieveIndex);
        if (i < pd->achieveState.state.size()) pd->achieveState.state[i] = 0;
        // Added before the gems are paid, so the count sent by AddAchievementGems includes this
        // claim, and `paid` already sees it as claimed.
        pd->achieveState.ids.push_back(achieveIndex);
        svc::Analytics(ctx).GetMilepost(achieveIndex);
        AddAchievementGems(ctx, code, amount, byVideo);
        if (paid) paid(code, amount, byVideo);
      },
      "sp8", 2, 1);
}

void AddAchievementGems(game::GameContext& ctx, int /*rewardType*/, int award, bool byVideo) {
  profile::PlayerData* p = svc::Profile(ctx);
  if (!p) return;
  p->diamond += award;
  if (!byVideo) svc::ShowAd(ctx, QB::AdsType::AT_Interstitial, "cp5", nullptr);
  svc::Analytics(ctx).SendGameEvent(5, {{"Num", static_cast<long long>(p->achieveState.ids.size())}});
}

}  // namespace rules
