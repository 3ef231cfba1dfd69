// Losing focus pauses a run that is going and leaves an ended one alone; resuming restores time.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "profile/game_data.h"
#include "run/game_play.h"
#include "scenario_support.h"

namespace {

TEST(Pause, FocusLossPausesARunningRunOnly) {
  GameData::ResetInstance();
  auto o = ScenarioOptions(1, 0, "gas", 12);
  int pausedFrames = 0;
  float fuelWhenPaused = 0;
  bool ended = false, pausedAfterEnd = false;
  o.onFrame = [&](engine::Scene& s) {
    GamePlay* p = GamePlay::Insctance(s);
    if (!p || !p->car) return;
    const double t = s.time().GameTime();
    if (pausedFrames == 0 && t >= 2) {
      p->OnApplicationPause(true);
      fuelWhenPaused = p->fuel;
      pausedFrames = 1;
      return;
    }
    if (pausedFrames > 0 && pausedFrames < 120) {
      ++pausedFrames;
      EXPECT_TRUE(p->isPause);
      EXPECT_EQ(s.time().TimeScale(), 0.0f);
      EXPECT_EQ(p->fuel, fuelWhenPaused);
      if (pausedFrames == 120) p->OnPauseResume();
      return;
    }
    if (!ended && t >= 6) {
      ended = true;
      p->GameOver(GamePlay::EndReason::Stuck);
      p->OnApplicationPause(true);
      pausedAfterEnd = p->isPause;
    }
  };
  const run::HeadlessResult r = run::RunHeadless(o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(pausedFrames, 120);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(pausedAfterEnd);
  EXPECT_EQ(r.reason, "stuck");  // the results came 4 s after the end
  EXPECT_NEAR(r.seconds, 10, 0.1);
}

}  // namespace
