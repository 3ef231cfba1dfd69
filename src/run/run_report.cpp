/*
 * Collects a snapshot of the profile as JSON and changes nothing in the profile. Without player
 * data the result is JSON null.
 */
#include "run/run_report.h"

#include <nlohmann/json.hpp>

#include "game/game_context.h"
#include "profile/game_data.h"
#include "profile/profile_json.h"
#include "rules/achievements.h"
#include "rules/db_tool_rules.h"

namespace run {

namespace {

// Today's statistics as the profile stores them, less the ad counters: a run shows no ads.
nlohmann::json TodayTotals(const profile::TongJiData& day) {
  // The counters are erased from the JSON copy only, and erasing a key that is absent does
  // nothing.
  nlohmann::json today = profile::ToJson(day);
  today.erase("rewardAd");
  today.erase("intersititialAd");
  return today;
}

}  // namespace

nlohmann::json ProfileTotals(game::GameContext& ctx, int map, int car) {
  const profile::GameData& data = ctx.gameData;
  if (!data.playerData) return nullptr;
  const profile::PlayerData& p = *data.playerData;
  const auto& maps = p.achieveData.map_dis;
  // The sign is tested before the cast, as a negative index would wrap to a huge one. With 3 maps
  // stored, map 3 or -1 reports a best of 0.
  const int mapBest = map >= 0 && static_cast<std::size_t>(map) < maps.size() ? maps[static_cast<std::size_t>(map)] : 0;
  return {{"goldcoin", p.goldcoin},
          {"diamond", p.diamond},
          {"map", map},
          {"car", car},
          {"mapBest", mapBest},
          {"carMapBest", DBTool::GetDis(ctx, map, car)},
          {"lifetimeDistance", p.achieveData.distance},
          {"today", TodayTotals(p.dailydata)}};
}

}  // namespace run
