// Every vehicle of the vehicle table on every map of the map table, a minute each with the
// balance autopilot: it gets going, never drops below the course surface, and is not stuck.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "scenario_support.h"

namespace {

// Rows of an authored table (a header line, then one line per row).
int TableRows(const char* csv) {
  std::ifstream in(std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content/tables" / csv);
  std::string line;
  int rows = -1;
  while (std::getline(in, line))
    if (!line.empty()) ++rows;
  return rows;
}

class EveryVehicleOnMap : public ::testing::TestWithParam<int> {};

TEST_P(EveryVehicleOnMap, DrivesAMinuteWithoutFallingThroughOrStalling) {
  const int map = GetParam();
  if (map > TableRows("tmpl_map.csv")) GTEST_SKIP() << "no map " << map;
  const int vehicles = TableRows("tmpl_car.csv");
  ASSERT_GT(vehicles, 0);
  for (int car = 0; car < vehicles; ++car) {
    auto o = ScenarioOptions(map, car, "balance", 60);
    BodyWatch watch;
    o.onFrame = [&](engine::Scene& scene) { watch(scene); };
    const run::HeadlessResult r = app::RunHeadless(o);
    const float deepest = watch.deepest;
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.loadErrors.empty()) << "map " << map << ": " << r.loadErrors.front();
    std::printf("map %d car %d: %s after %.0f s, x %.0f, above ground >= %.2f\n", map, car, r.reason.c_str(), r.seconds,
                r.furthestX, deepest);
    EXPECT_GT(deepest, -0.5f) << "map " << map << " car " << car << ": under the course surface";
    EXPECT_NE(r.reason, "stuck") << "map " << map << " car " << car;
    EXPECT_GT(r.furthestX, 150.0f) << "map " << map << " car " << car << ": did not get going";
  }
}

// Map ids 1 to 15, the most the scene table holds; ids past the table's rows are skipped.
INSTANTIATE_TEST_SUITE_P(Maps, EveryVehicleOnMap, ::testing::Range(1, 16),
                         [](const ::testing::TestParamInfo<int>& i) { return "map" + std::to_string(i.param); });

}  // namespace
