// Every vehicle on every course, driven by the balance autopilot: it keeps going, stays on the
// ground (never below the course) and does not stall on flat ground.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/scratch_dir.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_system.h"
#include "profile/game_data.h"
#include "run/game_play.h"
#include "scenario_support.h"

namespace {

struct Drive {
  int scene;
  int car;
};

class DriveEveryCourse : public ::testing::TestWithParam<Drive> {};

TEST_P(DriveEveryCourse, BalanceDrivesWithoutFallingThrough) {
  const Drive d = GetParam();
  auto o = ScenarioOptions(d.scene, d.car, "balance", 120);
  BodyWatch watch;
  o.onFrame = [&](engine::Scene& scene) { watch(scene); };
  const run::HeadlessResult r = app::RunHeadless(o);
  const float lowest = watch.lowest, deepest = watch.deepest;
  ASSERT_TRUE(r.ok) << r.error;
  for (const auto& e : r.loadErrors) std::printf("load: %s\n", e.c_str());
  std::printf(
      "scene %d car %d: %s after %.1f s, x %.0f, distance %.0f m, lowest y %.1f, above ground >= %.2f, flips %d/%d, "
      "jumps %d\n",
      d.scene, d.car, r.reason.c_str(), r.seconds, r.furthestX, r.racingData.distance, lowest, deepest,
      r.racingData.flip, r.racingData.backflip, r.racingData.jump);
  EXPECT_GT(lowest, -10.0f) << "the body went below the ground fill";
  EXPECT_GT(deepest, -0.5f) << "the body went under the course surface";
  EXPECT_NE(r.reason, "stuck");
  EXPECT_TRUE(r.reason == "fuel" || r.reason == "time") << r.reason;
  EXPECT_GT(r.furthestX, 150.0f);
}

// The first four vehicles on every course, and every vehicle on the first map.
std::vector<Drive> Drives() {
  std::vector<Drive> drives = {{16, 0}};
  for (int scene : {1, 2, 3})
    for (int car = 0; car < 4; ++car) drives.push_back({scene, car});
  for (int car = 4; car < 15; ++car) drives.push_back({1, car});
  return drives;
}

INSTANTIATE_TEST_SUITE_P(AllCourses, DriveEveryCourse, ::testing::ValuesIn(Drives()),
                         [](const ::testing::TestParamInfo<Drive>& i) {
                           return "scene" + std::to_string(i.param.scene) + "_car" + std::to_string(i.param.car);
                         });

}  // namespace

namespace {

// A run is reproducible from its seed and its input.
TEST(Replay, SameSeedAndPedalsGiveTheSameRun) {
  auto once = [] {
    auto o = ScenarioOptions(2, 1, "balance", 15);
    o.seed = 7;
    return app::RunHeadless(o);
  };
  const run::HeadlessResult a = once(), b = once();
  ASSERT_TRUE(a.ok && b.ok);
  EXPECT_EQ(a.furthestX, b.furthestX);
  EXPECT_EQ(a.steps, b.steps);
  EXPECT_EQ(run::ReportJson(a), run::ReportJson(b));
}

}  // namespace

TEST(BadScene, APlaySceneBuiltWithErrorsIsNotRunAndSaysSo) {
  // A map file with a field of the wrong kind (once an uncaught type_error) and an unknown type.
  test_support::ScratchDir scratch{"bad-scene"};
  std::filesystem::create_directories(scratch.path() / "scenes");
  std::ofstream(scratch.path() / "scenes/map1.json")
      << R"({"name": "map1", "objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]},
           {"name": "PlayUI", "children": [{"name": "Scripts", "components": [
           {"type": "GamePlay", "gravity": "down"}, {"type": "NoSuchComponent"}]}]}]})";
  run::HeadlessOptions o = ScenarioOptions(1, 0, "gas", 2);
  o.contentRoots.insert(o.contentRoots.begin(), scratch.path());
  const run::HeadlessResult r = app::RunHeadless(o);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("built with errors"), std::string::npos) << r.error;
}
