// A recorded run played back on the same build ends exactly as it did: the same distance, coins,
// end reason and physics steps, on every map, with the launch seed and the autopilot changed and
// the player's input ignored. A replay pays nothing into the profile.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <random>

#include "game/game_context.h"
#include "profile/game_data.h"
#include "replay/ghost_code.h"
#include "replay/replay_session.h"
#include "run/game_play.h"
#include "run/ghost_car.h"
#include "run/ghost_run.h"
#include "run/measure.h"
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

// A replay ended as the run did: its end, distance, coins, gems, flips, air time and steps.
void ExpectSameRun(const run::HeadlessResult& replayed, const run::HeadlessResult& driven) {
  EXPECT_EQ(replayed.reason, driven.reason);
  EXPECT_EQ(replayed.racingData.distance, driven.racingData.distance);
  EXPECT_EQ(replayed.racingData.gold, driven.racingData.gold);
  EXPECT_EQ(replayed.racingData.diamond, driven.racingData.diamond);
  EXPECT_EQ(replayed.racingData.flip, driven.racingData.flip);
  EXPECT_EQ(replayed.racingData.backflip, driven.racingData.backflip);
  EXPECT_EQ(replayed.racingData.airtime, driven.racingData.airtime);
  EXPECT_EQ(replayed.steps, driven.steps);
  EXPECT_EQ(replayed.furthestX, driven.furthestX);
}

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
  ExpectSameRun(second, first);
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

// Frame lengths as a window gives them: around `mean` seconds, off by up to `jitter` either way,
// and every `spikeEvery` frames one that took `spike` (a hitch); the same for one seed.
struct FramePattern {
  const char* name;
  double mean, jitter;
  int spikeEvery;
  double spike;
};

std::function<float(std::int64_t)> Frames(const FramePattern& p, unsigned seed) {
  auto rng = std::make_shared<std::mt19937>(seed);
  return [p, rng](std::int64_t n) {
    if (p.spikeEvery > 0 && n % p.spikeEvery == p.spikeEvery - 1) return static_cast<float>(p.spike);
    std::uniform_real_distribution<double> off(-p.jitter, p.jitter);
    return static_cast<float>(p.mean + off(*rng));
  };
}

// The pedal script driven on the third map with the Ridge Truck through frames like `pattern`;
// the record goes to `session`.
run::HeadlessResult DriveScripted(const FramePattern& pattern, unsigned frameSeed, replay::ReplaySession& session) {
  test_support::ScratchDir scratch{"replay-window"};
  const std::filesystem::path pedals = scratch / "pedals.csv";
  std::ofstream(pedals) << kPedalScript;
  game::GameContext driven;
  driven.replay = &session;
  run::HeadlessOptions o = ScenarioOptions(3, 2, ("script:" + pedals.string()).c_str(), 0);
  o.limitSeconds = 75;
  o.seed = 5;
  o.frameSeconds = Frames(pattern, frameSeed);
  return app::RunHeadless(o, driven);
}

struct WindowCase {
  FramePattern driven, watched;
  float watchSpeed;  // the replay's time scale: 1, 2 (the 2x button) or far more (skip to the end)
};

class WindowRunReplays : public ::testing::TestWithParam<WindowCase> {};

// A run driven with irregular frames (fuel, timers and the steps' frames all follow them) is
// watched with other frames, at other speeds, and ends the same.
TEST_P(WindowRunReplays, SameOutcomeWhateverTheWatchingFrames) {
  const WindowCase c = GetParam();
  replay::ReplaySession session;
  const run::HeadlessResult first = DriveScripted(c.driven, 1, session);
  ASSERT_TRUE(first.ok) << first.error;
  ASSERT_TRUE(session.lastRun);
  ASSERT_NE(first.reason, "time") << "the run should end by itself";
  const replay::RunRecord record = *session.lastRun;
  EXPECT_GT(record.frames.Frames(), 0u);
  std::printf("%s frames, watched with %s at %gx: %s, %.0f m, %llu frames in %zu spans, code %zu chars\n",
              c.driven.name, c.watched.name, c.watchSpeed, first.reason.c_str(), first.racingData.distance,
              static_cast<unsigned long long>(record.frames.Frames()), record.frames.Spans().size(),
              replay::EncodeGhostCode(record).size());

  const replay::GhostCodeResult decoded = replay::DecodeGhostCode(replay::EncodeGhostCode(record));
  ASSERT_TRUE(decoded.record) << decoded.message;
  game::GameContext watching;
  watching.replay = &session;
  run::HeadlessOptions again = ScenarioOptions(3, 2, "idle", 0);
  again.limitSeconds = 75;
  again.seed = 99;
  again.replay = decoded.record;
  again.frameSeconds = Frames(c.watched, 2);
  const float speed = c.watchSpeed;
  again.onFrame = [speed](engine::Scene& scene) {
    run::GamePlay* play = run::GamePlay::Instance(scene);
    if (!play || play->resultsShown || speed == 1) return;
    scene.time().SetTimeScale(speed);
    if (speed > 2) scene.time().SetMaximumDeltaTime(5);
  };
  const run::HeadlessResult second = app::RunHeadless(again, watching);
  ASSERT_TRUE(second.ok) << second.error;
  ExpectSameRun(second, first);
}

constexpr FramePattern kSteady{"steady 60 Hz", 1.0 / 60, 0, 0, 0};
constexpr FramePattern kJittery{"jittery 60 Hz", 1.0 / 60, 0.004, 97, 0.12};
constexpr FramePattern kSlow{"slow 24 Hz", 1.0 / 24, 0.012, 31, 0.3};
constexpr FramePattern kFast{"fast 144 Hz", 1.0 / 144, 0.001, 0, 0};

INSTANTIATE_TEST_SUITE_P(FramePatterns, WindowRunReplays,
                         ::testing::Values(WindowCase{kJittery, kSteady, 1}, WindowCase{kSlow, kFast, 1},
                                           WindowCase{kFast, kJittery, 2}, WindowCase{kJittery, kSlow, 300}),
                         [](const ::testing::TestParamInfo<WindowCase>& i) {
                           std::string name = std::string(i.param.driven.name) + "_watched_" + i.param.watched.name +
                                              "_x" + std::to_string(static_cast<int>(i.param.watchSpeed));
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// A ghost raced beside a run with frames of its own drives its record's run to the same end.
TEST(GhostRace, GhostEndsAsItsRecordWithOtherFrames) {
  replay::ReplaySession session;
  const run::HeadlessResult first = DriveScripted(kSlow, 3, session);
  ASSERT_TRUE(first.ok) << first.error;
  ASSERT_TRUE(session.lastRun);

  // The player idles with a tank that never empties, so the ghost has all the time it needs.
  game::GameContext racing;
  racing.replay = &session;
  session.raceNext = session.lastRun;
  run::HeadlessOptions race = ScenarioOptions(3, 2, "idle", 70);
  race.frameSeconds = Frames(kJittery, 4);
  // What the ghost's run shows, taken every frame (its scene goes with the player's).
  bool raced = false, ghostEnded = false;
  rules::RacingData ghostData;
  std::string ghostReason;
  race.onFrame = [&](engine::Scene& scene) {
    run::GamePlay* play = run::GamePlay::Instance(scene);
    if (play) play->fuel = 1000;
    auto* car = scene.FindObjectOfType<run::GhostCar>();
    run::GamePlay* ghost = car && car->Run() ? car->Run()->Play() : nullptr;
    if (!ghost) return;
    raced = true;
    ghostEnded = ghost->HandedOver();
    ghostData = ghost->racingData;
    ghostReason = run::GamePlay::ReasonName(ghost->endReason);
    if (ghostEnded && play && !play->isGameOver) play->GameOver();
  };
  const run::HeadlessResult second = app::RunHeadless(race, racing);
  ASSERT_TRUE(second.ok) << second.error;
  ASSERT_TRUE(raced) << "no ghost raced";
  EXPECT_TRUE(ghostEnded) << "the ghost's run did not end";
  EXPECT_EQ(ghostData.distance, first.racingData.distance);
  EXPECT_EQ(ghostData.gold, first.racingData.gold);
  EXPECT_EQ(ghostData.flip, first.racingData.flip);
  EXPECT_EQ(ghostReason, first.reason);
}

// A daily challenge run pays no record flags and is judged by its target: its replay, watched
// when the profile has no challenge on, keeps the target and so the coins.
TEST(ChallengeReplay, KeepsTheTargetItWasDrivenFor) {
  replay::ReplaySession session;
  game::GameContext driven;
  driven.replay = &session;
  // Past the first record flag the tank is nearly emptied, in both runs alike, so the run ends
  // by itself soon after.
  auto drain = [](engine::Scene& scene) {
    run::GamePlay* play = run::GamePlay::Instance(scene);
    if (play && play->furthestX > 500 && play->fuel > 1) play->fuel = 1;
  };
  run::HeadlessOptions o = ScenarioOptions(1, 0, "gas", 0);
  o.limitSeconds = 75;
  o.onFrame = drain;
  o.onStart = [&driven](engine::Scene&) {
    driven.gameData.IsChallenge = true;
    driven.gameData.playerData->dailytask.jl_dis = 300;
    driven.gameData.playerData->dailytask.jl_map_id = 0;
  };
  const run::HeadlessResult first = app::RunHeadless(o, driven);
  ASSERT_TRUE(first.ok) << first.error;
  ASSERT_EQ(first.reason, "fuel");
  ASSERT_TRUE(session.lastRun);
  EXPECT_EQ(session.lastRun->challengeTarget, 300);
  ASSERT_GT(first.racingData.distance, 200) << "the run should pass a record flag";
  EXPECT_EQ(first.racingData.roadreward, 0) << "a challenge pays no record flags";

  game::GameContext watching;
  watching.replay = &session;
  run::HeadlessOptions again = ScenarioOptions(1, 0, "idle", 0);
  again.limitSeconds = 75;
  again.replay = session.lastRun;
  std::string flag;
  again.onFrame = [&flag, drain](engine::Scene& scene) {
    drain(scene);
    if (auto* m = scene.FindObjectOfType<run::Measure>()) flag = m->flagText;
  };
  const run::HeadlessResult second = app::RunHeadless(again, watching);
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_FALSE(watching.gameData.IsChallenge);
  EXPECT_EQ(second.reason, first.reason);
  EXPECT_EQ(second.racingData.distance, first.racingData.distance);
  EXPECT_EQ(second.racingData.roadreward, 0);
  EXPECT_EQ(second.racingData.gold, first.racingData.gold);
  EXPECT_EQ(flag, "300m") << "the ruler's flag shows the challenge's target";
}

}  // namespace
