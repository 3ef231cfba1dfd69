// Losing focus pauses a run that is going and leaves an ended one alone; resuming restores time.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "profile/game_data.h"
#include "run/game_play.h"
#include "run/my_car_controller.h"
#include "scenario_support.h"

namespace {

// Goes through three phases: a pause at 2 s, a resume after 120 frames, and a forced end at 6 s
// followed by another focus loss.
TEST(Pause, FocusLossPausesARunningRunOnly) {
  auto o = ScenarioOptions(1, 0, "gas", 12);
  int pausedFrames = 0;
  float fuelWhenPaused = 0;
  bool ended = false, pausedAfterEnd = false;
  o.onFrame = [&](engine::Scene& s) {
    run::GamePlay* p = run::GamePlay::Instance(s);
    if (!p || !p->car) return;
    const double t = s.time().GameTime();
    // pausedFrames leaves 0 here for good, so the pause is triggered once.
    if (pausedFrames == 0 && t >= 2) {
      p->OnApplicationPause(true);
      fuelWhenPaused = p->fuel;
      pausedFrames = 1;
      return;
    }
    // The pause is measured in frames because the time scale is 0 meanwhile. The frame that brings
    // the count to 120 also resumes, and later frames skip this block.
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
      p->GameOver(run::GamePlay::EndReason::Stuck);
      // The order matters: the run has to be over before focus is lost, so that isPause shows
      // whether an ended run ignores it.
      p->OnApplicationPause(true);
      pausedAfterEnd = p->isPause;
    }
  };
  const run::HeadlessResult r = app::RunHeadless(o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(pausedFrames, 120);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(pausedAfterEnd);
  EXPECT_EQ(r.reason, "stuck");  // the results came 4 s after the end
  // The end at 6 s plus 4 s gives 10, below the limit of 12, so the results closed the run and not
  // the time limit.
  EXPECT_NEAR(r.seconds, 10, 0.1);
}

}  // namespace

namespace {

// Space fires one boost from the profile and then cools down for 10 s; Esc pauses and resumes.
TEST(Pause, KeyboardFiresTheBoostAndPauses) {
  game::GameContext game;
  auto o = ScenarioOptions(1, 0, "gas", 16);
  // Acting and checking are separate stages because a key is read by the update between two
  // callbacks. Each callback advances one stage.
  enum class Stage { Boost, CheckBoost, BoostAgain, CheckCooldown, Pause, CheckPause, Resume, CheckResume, Done };
  Stage stage = Stage::Boost;
  int boostsBefore = 0;
  o.onFrame = [&](engine::Scene& s) {
    run::GamePlay* p = run::GamePlay::Instance(s);
    engine::Input* input = s.services().input;
    if (!p || !p->car || !input || s.time().GameTime() < 2) return;
    auto& player = *game.gameData.playerData;
    input->EndFrame();  // the keys pressed last frame were seen by the pedals' update
    // Press and release fall in the same frame, so the game must react to the press itself and not
    // to a held key. Injecting must follow EndFrame, which clears what was pressed before.
    auto tap = [&](SDL_Scancode key) {
      input->InjectKey(key, true);
      input->InjectKey(key, false);
    };
    switch (stage) {
      case Stage::Boost:
        boostsBefore = player.nitrogen;
        tap(SDL_SCANCODE_SPACE);
        stage = Stage::CheckBoost;
        break;
      case Stage::CheckBoost:
        // Exactly one boost is spent, and nitrogenTime above 0 shows that it is burning.
        EXPECT_EQ(player.nitrogen, boostsBefore - 1);
        EXPECT_GT(p->carController->nitrogenTime, 0);
        stage = Stage::BoostAgain;
        break;
      case Stage::BoostAgain:
        tap(SDL_SCANCODE_SPACE);
        stage = Stage::CheckCooldown;
        break;
      case Stage::CheckCooldown:
        // The second tap came a few frames after the first, well inside the cooldown, so the count
        // must not drop again.
        EXPECT_EQ(player.nitrogen, boostsBefore - 1);
        stage = Stage::Pause;
        break;
      case Stage::Pause:
        tap(SDL_SCANCODE_ESCAPE);
        stage = Stage::CheckPause;
        break;
      case Stage::CheckPause:
        EXPECT_TRUE(p->isPause);
        stage = Stage::Resume;
        break;
      // Callbacks keep coming while the run is paused, which is what lets the second Esc be sent.
      case Stage::Resume:
        tap(SDL_SCANCODE_ESCAPE);
        stage = Stage::CheckResume;
        break;
      case Stage::CheckResume:
        EXPECT_FALSE(p->isPause);
        EXPECT_EQ(s.time().TimeScale(), 1.0f);
        stage = Stage::Done;
        break;
      case Stage::Done:
        break;
    }
  };
  const run::HeadlessResult r = app::RunHeadless(o, game);
  ASSERT_TRUE(r.ok) << r.error;
  // The checks sit inside the stages, so only reaching Done proves that they were all carried out.
  EXPECT_EQ(stage, Stage::Done);
}

}  // namespace
