// The run's screens in real play scenes: the boost offer and its video, the pause panel, the
// results panel, and the way out of a run driven by the committed script.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "analytics/event_sink.h"
#include "app/options.h"
#include "app/ui_modes.h"
#include "bridge/scripted_ads.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/clipboard.h"
#include "engine/storage/writable_folder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/game_context.h"
#include "menu/tips_panel.h"
#include "profile/game_data.h"
#include "replay/replay_session.h"
#include "rules/services.h"
#include "run/buy_n2_panel.h"
#include "run/game_over_panel.h"
#include "run/game_play.h"
#include "run/nitrogen_ui.h"
#include "run/pause_panel.h"
#include "run/run_report.h"
#include "scenario_support.h"
#include "support/scratch_dir.h"
#include "tables/number_text.h"

namespace {

using run::GameOverPanel;
using run::GamePlay;

// The run's ads answer as the test says: the game's ad service is swapped for a scripted one.
QB::ScriptedAds& Ads(engine::Scene& s) {
  static QB::ScriptedAds* current = nullptr;
  rules::Services& services = *game::ContextOf(s.services())->services;
  if (!current || services.ads != current) {
    static std::vector<std::unique_ptr<QB::ScriptedAds>> made;
    made.push_back(std::make_unique<QB::ScriptedAds>());
    current = made.back().get();
    services.ads = current;
  }
  return *current;
}
profile::PlayerData& Player(engine::Scene& s) { return *game::ContextOf(s.services())->gameData.playerData; }

// Runs scene 1 and calls `step` every frame with the frame number until it returns false.
template <class Step>
void Drive(double seconds, Step step) {
  auto o = ScenarioOptions(1, 0, "idle", seconds);
  int frame = 0;
  bool going = true;
  o.onFrame = [&](engine::Scene& s) {
    GamePlay* p = GamePlay::Instance(s);
    if (going && p && p->car) going = step(s, *p, ++frame);
  };
  const auto r = app::RunHeadless(o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(going) << "the scenario did not finish";
}

TEST(BoostOffer, OpensWithNoBoostsAndAnswersTheVideo) {
  struct Case {
    QB::CallBackStatus status;
    bool open;  // the offer is still open after the answer
    int boosts;
  };
  const Case cases[] = {{QB::CallBackStatus::CALL_SKIPPED, true, 0},
                        {QB::CallBackStatus::CALL_FAILED, true, 0},
                        {QB::CallBackStatus::CALL_SUCCESS, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    Drive(6, [&](engine::Scene& s, GamePlay& p, int frame) {
      if (frame == 1) {
        Player(s).nitrogen = 0;
        EXPECT_FALSE(p.UseBoost());  // nothing to fire: the offer opens instead
        EXPECT_TRUE(p.buyN2Panel->IsOpen());
        return true;
      }
      if (frame < 40) return true;  // past the opening: time stands still
      EXPECT_EQ(s.time().TimeScale(), 0.0f);
      Ads(s).QueueStatus(c.status);
      p.buyN2Panel->BuyBtnOnClick();
      EXPECT_EQ(Ads(s).Placements(QB::AdsType::AT_RewardVideo), std::vector<std::string>{"sp7"});
      EXPECT_EQ(p.buyN2Panel->IsOpen(), c.open);
      EXPECT_EQ(Player(s).nitrogen, c.boosts);
      EXPECT_EQ(s.time().TimeScale(), c.open ? 0.0f : 1.0f);
      p.buyN2Panel->ClosePanel();
      EXPECT_EQ(s.time().TimeScale(), 1.0f);
      return false;
    });
  }
}

TEST(BoostOffer, ClosedDuringItsOpeningLeavesTimeRunning) {
  Drive(6, [&](engine::Scene& s, GamePlay& p, int frame) {
    if (frame == 1) {
      Player(s).nitrogen = 0;
      p.UseBoost();
      return true;
    }
    if (frame == 5) p.buyN2Panel->ClosePanel();  // 0.07 s into the 0.3 s opening
    if (frame < 60) return true;
    EXPECT_EQ(s.time().TimeScale(), 1.0f);
    EXPECT_FALSE(p.buyN2Panel->IsOpen());
    return false;
  });
}

TEST(BoostButton, GrantCreditsAtOnceAndFiringSharesTheCooldown) {
  Drive(6, [&](engine::Scene& s, GamePlay& p, int frame) {
    if (frame == 1) {
      Player(s).nitrogen = 1;
      p.DistributeRewards();  // the granted boost is there before its animation
      EXPECT_EQ(Player(s).nitrogen, 2);
      p.nitrogenUI->Fire();
      EXPECT_EQ(Player(s).nitrogen, 1);
      EXPECT_FLOAT_EQ(p.boostCooldown, GamePlay::kBoostCooldown);
      EXPECT_FALSE(p.UseBoost());  // Space during the cooldown does nothing
      EXPECT_EQ(Player(s).nitrogen, 1);
      return true;
    }
    EXPECT_EQ(p.nitrogenUI->number->text, "1");
    return false;
  });
}

TEST(PausePanel, OpensOnFocusLossResumesAndHidesRestartInAChallenge) {
  for (bool challenge : {false, true}) {
    SCOPED_TRACE(challenge);
    Drive(6, [&](engine::Scene& s, GamePlay& p, int frame) {
      if (frame == 1) {
        game::ContextOf(s.services())->gameData.IsChallenge = challenge;
        p.OnApplicationPause(true);
        EXPECT_TRUE(p.pausePanel->IsOpen());
        EXPECT_EQ(s.time().TimeScale(), 0.0f);
        EXPECT_EQ(p.pausePanel->btn_Restart->gameObject().ActiveSelf(), !challenge);
        return true;
      }
      if (frame == 30) {
        EXPECT_TRUE(p.pausePanel->OpenDone());
        p.pausePanel->btn_Resume->Press();
        EXPECT_EQ(s.time().TimeScale(), 1.0f);
        EXPECT_FALSE(p.isPause);
      }
      if (frame < 60) return true;
      EXPECT_FALSE(p.pausePanel->gameObject().ActiveSelf());
      return false;
    });
  }
}

TEST(Leaving, RetryAndRestartActOnceEvenWhenPressedTwice) {
  Drive(6, [&](engine::Scene& s, GamePlay& p, int frame) {
    if (frame != 1) return false;
    Ads(s).SetHolding(true);  // the interstitial answers later
    p.ContinueGame();
    p.ContinueGame();
    p.ReloadScene();
    p.Lobby();
    EXPECT_EQ(Ads(s).Placements(QB::AdsType::AT_Interstitial), std::vector<std::string>{"cp1"});
    EXPECT_EQ(Ads(s).closes(), std::vector<QB::AdsType>{QB::AdsType::AT_Banner_Bottom});
    return false;
  });
}

// A run ended by fuel: the results come up once, count to the record's numbers, and a second
// Set leaves the profile as the first left it.
TEST(Results, ShownOnceWithTheRunsCounts) {
  nlohmann::json after;
  Drive(40, [&](engine::Scene& s, GamePlay& p, int frame) {
    game::GameContext& ctx = *game::ContextOf(s.services());
    if (frame == 1) {
      Player(s).double_award = true;
      p.fuel = 0.05f;  // runs dry at once: glide, end, results
      return true;
    }
    if (!p.resultsShown) return true;
    GameOverPanel& panel = *p.gameoverpanel;
    EXPECT_TRUE(panel.gameObject().ActiveSelf());
    EXPECT_TRUE(panel.hasset);
    EXPECT_EQ(p.endReason, GamePlay::EndReason::Fuel);
    EXPECT_FALSE(Player(s).double_award);
    panel.FinishCounting();
    const rules::RacingData& d = p.racingData;
    EXPECT_EQ(panel.txt_distance->text, tables::NumberText().FormatN0(static_cast<long long>(d.distance)) + "m");
    EXPECT_EQ(panel.txt_golds->text, "+" + tables::NumberText().FormatN0(d.gold));
    EXPECT_EQ(panel.txt_gems->text, "+" + tables::NumberText().FormatN0(d.diamond));
    EXPECT_FLOAT_EQ(panel.obj_car->transform().LocalPosition().x, GameOverPanel::CarX(d.distance, d.distance));
    after = run::ProfileTotals(ctx, Player(s).mapID, Player(s).carID);
    panel.Set(d, false);
    EXPECT_EQ(run::ProfileTotals(ctx, Player(s).mapID, Player(s).carID), after);
    return false;
  });
  EXPECT_FALSE(after.is_null());
  EXPECT_FLOAT_EQ(GameOverPanel::CarX(0, 0), GameOverPanel::kCarStartX);
  EXPECT_FLOAT_EQ(GameOverPanel::CarX(1234, 1234), GameOverPanel::kCarEndX);
}

// Copying the ghost code says whether it worked: the toast confirms a copy, and a copy that
// could not be made (here: no finished run to copy) says so instead.
TEST(Results, CopyingTheGhostCodeConfirmsItOrSaysItFailed) {
  std::vector<std::string> toasts;
  Drive(40, [&](engine::Scene& s, GamePlay& p, int frame) {
    if (frame == 1) {
      p.fuel = 0.05f;
      return true;
    }
    if (!p.resultsShown) return true;
    GameOverPanel& panel = *p.gameoverpanel;
    panel.FinishCounting();
    EXPECT_NE(panel.btn_ghost, nullptr);
    if (!panel.btn_ghost) return false;
    auto shown = [&] {
      std::vector<std::string> texts;
      for (menu::TipsPanel* t : s.FindObjectsOfType<menu::TipsPanel>())
        if (!t->IsDestroyPending() && t->txt_des) texts.push_back(t->txt_des->text);
      return texts;
    };
    panel.btn_ghost->Press();
    EXPECT_EQ(shown(), std::vector<std::string>{GamePlay::kGhostCopied});
    if (engine::Clipboard* clipboard = s.services().clipboard) {
      EXPECT_FALSE(clipboard->Text().empty());
    }
    game::ContextOf(s.services())->replay->lastRun.reset();
    panel.btn_ghost->Press();
    toasts = shown();
    return false;
  });
  EXPECT_EQ(toasts, (std::vector<std::string>{GamePlay::kGhostCopied, GameOverPanel::kGhostNotCopied}));
}

// The tutorial run's bonus is in the one end-of-run save; the statistics take the record as the
// run left it.
TEST(Results, TutorialBonusIsSavedWithTheRun) {
  test_support::ScratchDir dir{"tutorial-bonus"};
  auto o = ScenarioOptions(16, 0, "idle", 40);
  o.dataDir = dir.path();  // a first launch: the run is the tutorial
  int coinsBefore = -1;
  o.onFrame = [&](engine::Scene& s) {
    GamePlay* p = GamePlay::Instance(s);
    if (!p || !p->car) return;
    if (coinsBefore < 0) {
      coinsBefore = Player(s).goldcoin;
      p->fuel = 0.05f;
    }
  };
  game::GameContext ctx;
  const auto r = app::RunHeadless(o, ctx);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_TRUE(r.handedOver);
  const int coins = ctx.gameData.playerData->goldcoin;
  EXPECT_EQ(coins, coinsBefore + r.racingData.gold + GameOverPanel::kTutorialBonus);
  game::GameContext saved;
  saved.gameData.SetFolder(std::make_shared<engine::WritableFolder>(dir.path()));
  saved.gameData.LoadData({});
  EXPECT_EQ(saved.gameData.playerData->goldcoin, coins);
}

// The committed script, from a run on map 1 on a profile past its first launch; it ends in the lobby.
TEST(WayOut, ScriptDrivesARunToItsEndRetriesAndLeavesForSceneZero) {
  test_support::ScratchDir dir{"way-out"};
  {
    auto warm = ScenarioOptions(1, 0, "idle", 0.5);
    warm.dataDir = dir.path();
    ASSERT_TRUE(app::RunHeadless(warm).ok);
  }
  app::Options o;
  o.headless = true;
  o.data_dir = dir.path().string();
  o.lang = "English";
  o.autopilot = "idle";
  o.scene = 1;
  o.car = 0;
  o.script = std::string(CRESTLINE_SOURCE_DIR) + "/tests/scripts/run-way-out.txt";
  analytics::EventLog events;
  ASSERT_EQ(app::RunScript(o, nullptr, &events), 0);
  const auto names = events.Names();
  // The first event of that name (or starting so, for the ladders' numbered steps).
  auto at = [&](const std::string& name) {
    return std::find_if(names.begin(), names.end(), [&](const std::string& n) { return n.starts_with(name); }) -
           names.begin();
  };
  // Set-up (the run ladder, then the loading report), then the end (distance, game-over ladder),
  // then the retry; the new run starts and is left midway.
  ASSERT_LT(at("map_loading_success"), static_cast<long>(names.size()));
  EXPECT_LT(at("game_begin_"), at("map_loading_success"));
  EXPECT_LT(at("map_loading_success"), at("fail_"));
  EXPECT_LT(at("fail_"), at("game_end_"));
  EXPECT_LT(at("game_end_"), at("main_open_retry"));
  EXPECT_LT(at("main_open_retry"), at("run_game"));
  EXPECT_EQ(events.Count("map_loading_success"), 2);  // the first run and the retried one
}

}  // namespace
