// A recorded run played back on the same build ends exactly as it did: the same distance, coins,
// end reason and physics steps, on every map, with the launch seed and the autopilot changed and
// the player's input ignored. A replay pays nothing into the profile.
#include <gtest/gtest.h>

#include <fstream>

#include "game/game_context.h"
#include "profile/game_data.h"
#include "replay/ghost_code.h"
#include "replay/replay_session.h"
#include "run/scenario_support.h"
#include "support/scratch_dir.h"

namespace {

struct Case {
  int map;
  int car;
  const char* pilot;  // "script" drives the pedal script below (gas, boosts, brake taps)
};

// Pedals with boosts and brakes, so every kind of step is on the tape.
constexpr const char* kPedalScript = "0,1\n3,1,1\n6,0\n7,-1\n7.5,1\n12,1,1\n18,-1\n18.4,1\n25,1,1\n32,0\n33,1\n";

class ReplayReproducesRun : public ::testing::TestWithParam<Case> {};

TEST_P(ReplayReproducesRun, SameDistanceCoinsEndAndSteps) {
  const Case c = GetParam();
  test_support::ScratchDir scratch{"replay"};
  std::string pilot = c.pilot;
  if (pilot == "script") {
    const std::filesystem::path file = scratch / "pedals.csv";
    std::ofstream(file) << kPedalScript;
    pilot = "script:" + file.string();
  }
  replay::ReplaySession session;
  game::GameContext driven;
  driven.replay = &session;
  run::HeadlessOptions o = ScenarioOptions(c.map, c.car, pilot.c_str(), 0);
  o.limitSeconds = 75;
  o.seed = 11;
  const run::HeadlessResult first = app::RunHeadless(o, driven);
  ASSERT_TRUE(first.ok) << first.error;
  ASSERT_TRUE(session.lastRun) << "the finished run left no record";
  const replay::RunRecord record = *session.lastRun;
  EXPECT_EQ(record.car, c.car);
  EXPECT_EQ(record.scene, c.map);
  EXPECT_EQ(record.distance, first.racingData.distance);
  EXPECT_EQ(record.gold, first.racingData.gold);

  // Through its text code, on another launch seed, with an autopilot that would drive otherwise.
  const replay::GhostCodeResult decoded = replay::DecodeGhostCode(replay::EncodeGhostCode(record));
  ASSERT_TRUE(decoded.record) << decoded.message;
  game::GameContext watched;
  watched.replay = &session;
  run::HeadlessOptions again = ScenarioOptions(record.scene, record.car, "idle", 0);
  again.limitSeconds = 75;
  again.seed = 12345;
  again.replay = decoded.record;
  const run::HeadlessResult second = app::RunHeadless(again, watched);
  ASSERT_TRUE(second.ok) << second.error;
  std::printf("map %d car %d (%s): %s, %.0f m, %d coins, %llu steps, code %zu chars\n", c.map, c.car, c.pilot,
              first.reason.c_str(), first.racingData.distance, first.racingData.gold,
              static_cast<unsigned long long>(first.steps), replay::EncodeGhostCode(record).size());
  EXPECT_EQ(second.reason, first.reason);
  EXPECT_EQ(second.racingData.distance, first.racingData.distance);
  EXPECT_EQ(second.racingData.gold, first.racingData.gold);
  EXPECT_EQ(second.racingData.diamond, first.racingData.diamond);
  EXPECT_EQ(second.racingData.flip, first.racingData.flip);
  EXPECT_EQ(second.steps, first.steps);
  EXPECT_EQ(second.furthestX, first.furthestX);
  // The replay's coins went nowhere: the watching profile holds only what a fresh one has.
  profile::PlayerData fresh;
  ASSERT_TRUE(watched.gameData.playerData);
  EXPECT_EQ(watched.gameData.playerData->goldcoin, fresh.goldcoin);
  EXPECT_EQ(watched.gameData.playerData->diamond, fresh.diamond);
}

// Every map once; the vehicles vary across them and three runs take the pedal script.
INSTANTIATE_TEST_SUITE_P(MapsAndVehicles, ReplayReproducesRun,
                         ::testing::Values(Case{1, 0, "balance"}, Case{2, 1, "balance"}, Case{3, 2, "script"},
                                           Case{4, 3, "balance"}, Case{5, 4, "balance"}, Case{6, 5, "script"},
                                           Case{7, 6, "balance"}, Case{8, 7, "balance"}, Case{9, 8, "balance"},
                                           Case{10, 9, "script"}, Case{11, 10, "balance"}, Case{12, 11, "balance"},
                                           Case{13, 12, "balance"}, Case{14, 13, "balance"}, Case{15, 14, "gas"}),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           return "map" + std::to_string(i.param.map) + "_car" + std::to_string(i.param.car) + "_" +
                                  i.param.pilot;
                         });

}  // namespace
