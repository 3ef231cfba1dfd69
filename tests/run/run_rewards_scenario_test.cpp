// Scenario tests of what a run pays and what ends it, headless on the real play scenes.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "profile/game_data.h"
#include "run/game_play.h"
#include "scenario_support.h"

namespace {

TEST(RunRewards, BalanceRunCollects) {
  for (int scene : {16, 1, 2, 3}) {
    GameData::ResetInstance();
    auto o = ScenarioOptions(scene, 0, "balance", 120);
    const run::HeadlessResult r = run::RunHeadless(o);
    ASSERT_TRUE(r.ok) << r.error;
    for (const auto& e : r.loadErrors) std::printf("load: %s\n", e.c_str());
    const RacingData& d = r.racingData;
    std::printf("scene %d: %s %.0fs x %.0f dist %.0f gold %d gems %d fuel %d tree %d tomb %d road %d jump %d flips %d/%d\n",
                scene, r.reason.c_str(), r.seconds, r.furthestX, d.distance, d.gold, d.diamond, d.fuel, d.hitTree,
                d.hitTomb, d.roadreward, d.jump, d.flip, d.backflip);
  }
}

}  // namespace
