// Every vehicle on every course, driven by the balance autopilot: it keeps going, stays on the
// ground (never below the course) and does not stall on flat ground.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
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
  GameData::ResetInstance();
  const Drive d = GetParam();
  auto o = ScenarioOptions(d.scene, d.car, "balance", 120);
  float lowest = 1e9f;
  o.onFrame = [&](engine::Scene& scene) {
    if (engine::GameObject* body = scene.Find("Body")) lowest = std::min(lowest, body->transform().Position().y);
  };
  const run::HeadlessResult r = run::RunHeadless(o);
  ASSERT_TRUE(r.ok) << r.error;
  for (const auto& e : r.loadErrors) std::printf("load: %s\n", e.c_str());
  std::printf("scene %d car %d: %s after %.1f s, x %.0f, distance %.0f m, lowest y %.1f, flips %d/%d, jumps %d\n",
              d.scene, d.car, r.reason.c_str(), r.seconds, r.furthestX, r.racingData.distance, lowest,
              r.racingData.flip, r.racingData.backflip, r.racingData.jump);
  EXPECT_GT(lowest, -10.0f) << "the body went below the ground fill";
  EXPECT_NE(r.reason, "stuck");
  EXPECT_TRUE(r.reason == "fuel" || r.reason == "time") << r.reason;
  EXPECT_GT(r.furthestX, 150.0f);
}

INSTANTIATE_TEST_SUITE_P(AllCourses, DriveEveryCourse,
                         ::testing::Values(Drive{16, 0}, Drive{1, 0}, Drive{1, 1}, Drive{1, 2}, Drive{1, 3},
                                           Drive{2, 0}, Drive{2, 1}, Drive{2, 2}, Drive{2, 3},
                                           Drive{3, 0}, Drive{3, 1}, Drive{3, 2}, Drive{3, 3}),
                         [](const ::testing::TestParamInfo<Drive>& i) {
                           return "scene" + std::to_string(i.param.scene) + "_car" + std::to_string(i.param.car);
                         });

}  // namespace
