/*
 * Drives each chosen vehicle on each chosen map twice, once with a fresh profile and once with its
 * parts at the top level, and compares the distances. RunFuelCheck collects the pairs through the
 * driver it is given, and FuelCheckTable prints them and marks those that fail. The profile in the
 * context is overwritten before every run and not restored, so afterwards it holds the last
 * vehicle with top parts.
 */
#include "economy/fuel_check.h"

#include <cstdio>

#include "game/game_context.h"
#include "tables/db_tool.h"

namespace economy {
namespace {

constexpr int kPartsPerCar = 4;

// Starts from default player data and settings each time, so nothing earned in one run reaches the
// next.
void FreshProfile(game::GameContext& ctx, int car, bool topLevels) {
  profile::GameData& data = ctx.gameData;
  data.playerData = profile::PlayerData{};
  data.settingData = profile::SettingData{};
  data.IsChallenge = false;
  if (!topLevels) return;
  for (int k = 0; k < kPartsPerCar; ++k) {
    // Parts of all vehicles share one list, four per vehicle: part 1 of vehicle 2 is entry 2 * 4 +
    // 1 = 9.
    const int part = car * kPartsPerCar + k;
    // Levels are stored from 0, so a maximum of 10 is written as 9. A part without levels stays at
    // 0.
    const int top = std::max(0, DBTool::GetMaxPartLevel(ctx.tables, part) - 1);
    profile::GameData::SetListItem(data.playerData->parts, part, top);
    profile::GameData::SetListItem(data.playerData->unlockparts, part, top);
  }
}

}  // namespace

// A base run that covers no distance gives 0 instead of dividing by zero.
double FuelCheckRow::Ratio() const { return base.record.distance > 0 ? top.record.distance / base.record.distance : 0; }

// Only the base run has to end by fuel; how the top run ended does not matter.
bool FuelCheckRow::Holds(double minRatio) const { return base.reason == "fuel" && Ratio() >= minRatio; }

std::vector<FuelCheckRow> RunFuelCheck(game::GameContext& ctx, const std::vector<int>& cars,
                                       const std::vector<int>& maps, const RunDriver& driver) {
  std::vector<FuelCheckRow> rows;
  for (int car : cars)
    for (int map : maps) {
      FuelCheckRow row{car, map};
      FreshProfile(ctx, car, false);
      row.base = driver(car, map);
      FreshProfile(ctx, car, true);
      row.top = driver(car, map);
      rows.push_back(row);
      std::fprintf(stderr, "fuel check: vehicle %d map %d: %s %.0f m / %s %.0f m\n", car, map, row.base.reason.c_str(),
                   row.base.record.distance, row.top.reason.c_str(), row.top.record.distance);
    }
  return rows;
}

std::string FuelCheckTable(game::GameContext& ctx, const std::vector<FuelCheckRow>& rows, double minRatio) {
  std::string out =
      "| vehicle | map | base: end | s | m | top: end | s | m | top / base |\n"
      "|---|---|---|---|---|---|---|---|---|\n";
  int failing = 0;
  for (const FuelCheckRow& r : rows) {
    const auto& cars = DBTool::get_db_cars(ctx.tables);
    const auto& maps = DBTool::get_db_maps(ctx.tables);
    // Table ids start at 1 while the rows count from 0. An id that is not found prints "?".
    const tables::tmpl_carEntity* car = cars.GetEntity(r.car + 1);
    const tables::tmpl_mapEntity* map = maps.GetEntity(r.map + 1);
    char line[512];
    std::snprintf(line, sizeof line, "| %s | %s | %s | %.0f | %.0f | %s | %.0f | %.0f | %.2f%s |\n",
                  car ? car->name.c_str() : "?", map ? map->name.c_str() : "?", r.base.reason.c_str(), r.base.seconds,
                  r.base.record.distance, r.top.reason.c_str(), r.top.seconds, r.top.record.distance, r.Ratio(),
                  r.Holds(minRatio) ? "" : " (!)");
    out += line;
    failing += !r.Holds(minRatio);
  }
  char summary[160];
  std::snprintf(summary, sizeof summary,
                "\n%d of %zu pairs end by fuel on the base vehicle with the top one %.1fx as far.\n",
                static_cast<int>(rows.size()) - failing, rows.size(), minRatio);
  return out + summary;
}

}  // namespace economy
