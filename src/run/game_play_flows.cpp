// The run controller's screens and ways out: the pause, the boost offer and the ad notice, the
// first run's prompts, the analytics of the run's start and end, and leaving the run (restart
// after the notice, retry from the results, back to scene 0).
#include <spdlog/spdlog.h>

#include <chrono>
#include <memory>
#include <vector>

#include "analytics/data_dot_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/graphic.h"
#include "game/game_context.h"
#include "localization/localized_manager.h"
#include "menu/ani_handle.h"
#include "menu/tips_panel.h"
#include "profile/game_data.h"
#include "rules/db_tool_rules.h"
#include "rules/ownership.h"
#include "rules/services.h"
#include "rules/unlock_code.h"
#include "run/buy_n2_panel.h"
#include "run/game_play.h"
#include "run/my_car_controller.h"
#include "run/nitrogen_ui.h"
#include "run/pause_panel.h"
#include "run/run_effects.h"
#include "tables/db_tool.h"
#include "tables/scene_table.h"

namespace run {

using analytics::DataDotController;
using profile::GameData;
using profile::PlayerData;
using timing::Clock;

namespace {

std::int64_t UnixMillisNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The alpha of a picture or a label, faded over `seconds` of real time.
template <class G>
void FadeAlpha(engine::Component& owner, G* graphic, float to, double seconds) {
  if (!graphic) return;
  engine::Ref<G> ref(graphic);
  run::Tweens(owner)
      .To<float>(
          graphic, [ref] { return ref ? ref->color.a : 0.0f; },
          [ref](float a) {
            if (ref) ref->color.a = a;
          },
          to, seconds)
      .SetRealTime(true);
}

}  // namespace

void GamePlay::SetUpScreens() {
  if (buyN2Panel) buyN2Panel->InitComponent();
  if (AdsPlayDialog) AdsPlayDialog->color = {0, 0, 0, 0};
  if (AdsPlayText) AdsPlayText->color = {1, 1, 1, 0};
  if (pausePanel) {
    pausePanel->OnInit([this] { OnPauseOpen(); }, [this] { OnPauseResume(); }, [this] { ReloadScene(); },
                       [this] { Lobby(); });
  }
}

void GamePlay::StartTutorial() {
  GameData& data = Game().gameData;
  // A replay or a ghost shows no tutorial and leaves the first-run flag alone.
  isFirstGame = canShowTutorAnim = data.isFirstGame == 1 && !Replaying();
  if (isFirstGame) {
    tmp_firstStartTimeSpan = UnixMillisNow();
    data.isFirstGame = 2;
    if (tutorialAnim) tutorialAnim->SetActive(false);
    if (gasTutorial) gasquence = menu::AniHandle::ShowTutorCircle(*gasTutorial, -1);
    if (brkTutorial) {
      brkquence = menu::AniHandle::ShowTutorCircle(*brkTutorial, -1);
      brkTutorial->gameObject().SetActive(false);  // its animation keeps going for when it shows
    }
  } else {
    if (tutorialAnim) Destroy(*tutorialAnim);
    if (gasTutorial) Destroy(gasTutorial->gameObject());
    if (brkTutorial) Destroy(brkTutorial->gameObject());
  }
}

void GamePlay::SetTutorOff() {
  if (brkTutorial) brkTutorial->gameObject().SetActive(false);
  if (gasTutorial) gasTutorial->gameObject().SetActive(false);
}

void GamePlay::TutorialPrompts() {
  GameData& data = Game().gameData;
  PlayerData* p = rules::svc::Profile(Game());
  // The boost hint, once per run, for a player who has boosts and never used one.
  if (car && p && car->transform().Position().x > 40 && p->nitrogen > 0 && p->isGushN2 == 1 && !isGameOver &&
      n2Tutorial && hasShowN2) {
    hasShowN2 = false;
    n2quence = menu::AniHandle::ShowTutorCircle(*n2Tutorial, 5);
  }
  // The balance lesson of the first run: a tilt past 45 degrees slows time and shows the pedal
  // that rights the vehicle.
  if (canShowTutorAnim && !isGameOver && data.isFirstGame == 20 && carController && carController->rigid) {
    float tilt = std::fmod(carController->rigid->Rotation(), 360.0f);
    if (tilt < 0) tilt += 360;
    if (tilt > 180) tilt -= 360;
    SetTutorOff();
    engine::ui::Image* ring = nullptr;
    if (tilt > 45) {
      spdlog::info("tilted back");
      ring = brkTutorial.Get();
    } else if (tilt < -45) {
      spdlog::info("tilted forward");
      ring = gasTutorial.Get();
    } else {
      GetScene()->time().SetTimeScale(1);
    }
    if (ring) {
      GetScene()->time().SetTimeScale(0.4f);
      if (tutorialAnim) {
        ring->gameObject().SetActive(true);
        if (!hasTutorAnimShowed) {
          hasTutorAnimShowed = true;
          tutorialAnim->SetActive(true);
          rules::svc::Analytics(Game()).LogEvent("first_game_pinghengshow");
          balanceLeft_ = animDelay;
        }
      }
    }
  }
  if (balanceLeft_ >= 0) {
    balanceLeft_ -= time().DeltaTime();
    if (balanceLeft_ <= 0) EndBalanceTutorial();
  }
}

void GamePlay::EndBalanceTutorial() {
  balanceLeft_ = -1;
  if (tutorialAnim) tutorialAnim->SetActive(false);
  canShowTutorAnim = false;
  gasquence.Kill();
  brkquence.Kill();
  SetTutorOff();
  GetScene()->time().SetTimeScale(1);
}

void GamePlay::ShowPausePanel() {
  if (isGameOver || leaving_) return;
  if (pausePanel)
    pausePanel->OnOpen();
  else
    OnPauseOpen();
}

void GamePlay::ShowBuyN2Panel() {
  if (!buyN2Panel) return;
  buyN2Panel->gameObject().SetActive(true);
  buyN2Panel->OpenPanel();
}

void GamePlay::ChangN2Num() {
  if (nitrogenUI) nitrogenUI->ChangN2Num();
}

void GamePlay::DistributeRewards() {
  if (nitrogenUI)
    nitrogenUI->ShowGetAni();
  else if (auto& p = Game().gameData.playerData)
    p->nitrogen += 1;
}

void GamePlay::SetAdsReadyPanelState(bool isShow) {
  FadeAlpha(*this, AdsPlayDialog.Get(), isShow ? 0.5f : 0.0f, 0.3);
  FadeAlpha(*this, AdsPlayText.Get(), isShow ? 1.0f : 0.0f, 0.3);
  if (!isShow) return;
  rules::svc::Analytics(Game()).Sdk().LogEvent("play_wujin_adshow", "game_event", "1");
  engine::Ref<GamePlay> self(this);
  run::Tweens(*this).DelayedCall(
      3.0,
      [self] {
        if (!self) return;
        rules::svc::ShowAd(self->Game(), QB::AdsType::AT_Interstitial, "cp6", [self](const QB::QBAdData&) {
          // Whatever the answer, the boost is given; the run may be gone by then.
          if (self) self->DistributeRewards();
        });
        self->SetAdsReadyPanelState(false);
      },
      /*real_time=*/true);
}

void GamePlay::ReportStart() {
  if (Replaying()) return;  // replays and ghosts are no games of the player's
  GameData& data = Game().gameData;
  DataDotController& dot = rules::svc::Analytics(Game());
  PlayerData* p = rules::svc::Profile(Game());
  if (p) dot.StartNewGame(p->dataDot);
  const int map = p ? p->mapID : 0;
  dot.Sdk().LogEvent("map_loading_success", "game_event", "1", "mapid", std::to_string(map));
  spdlog::info("map_loading_success=game_event:1|mapid:{}", map);
  (void)data;
}

void GamePlay::ReportEnd() {
  if (Replaying()) return;
  DataDotController& dot = rules::svc::Analytics(Game());
  PlayerData* p = rules::svc::Profile(Game());
  int seconds = 2147483647;
  Game().timeStamps.TryGetIntervalTime("GameStart", seconds);
  dot.Distance(static_cast<int>(racingData.distance), p ? p->carID : 0, p ? p->mapID : 0, seconds);
  if (p) dot.GameOver(p->dataDot);
}

void GamePlay::RestartAfterAd() {
  rules::svc::Save(Game());
  engine::Ref<GamePlay> self(this);
  rules::svc::ShowAd(Game(), QB::AdsType::AT_Interstitial, "cp1", [self](const QB::QBAdData&) {
    // Whatever the answer, the run starts again, unless its scene has gone meanwhile.
    if (!self) return;
    engine::Scene* scene = self->GetScene();
    if (scene && self->services().scenes) self->services().scenes->LoadScene(scene->BuildIndex());
  });
}

void GamePlay::ReloadScene() {
  if (leaving_ || restartAsked_) return;
  restartAsked_ = true;
  engine::Ref<GamePlay> self(this);
  auto restart = [self] {
    if (!self || self->leaving_) return;
    self->leaving_ = true;
    self->RestartAfterAd();
  };
  menu::TipsPanel* notice = menu::TipsPanel::Show(*GetScene(), localization::Text(&Game(), kRestartQuestion), restart);
  if (!notice) {
    spdlog::warn("no notice to confirm the restart; restarting");
    restart();
    return;
  }
  // Closing the notice without OK leaves the run as it was; a later restart asks again.
  if (notice->btn_close)
    notice->btn_close->onClick.AddListener([self] {
      if (self) self->restartAsked_ = false;
    });
  if (notice->btn_mask)
    notice->btn_mask->onClick.AddListener([self] {
      if (self) self->restartAsked_ = false;
    });
}

void GamePlay::ContinueGame() {
  if (leaving_) return;
  leaving_ = true;
  rules::svc::CloseAd(Game(), QB::AdsType::AT_Banner_Bottom);
  RestartAfterAd();
  DataDotController& dot = rules::svc::Analytics(Game());
  if (const PlayerData* p = rules::svc::Profile(Game()); p && p->dataDot.ui_gameover == 1)
    dot.LogEvent("first_game_retry");
  dot.LogEvent("main_open_retry");
}

void GamePlay::PickAdDiscount() {
  PlayerData* p = rules::svc::Profile(Game());
  if (!p) return;
  const Clock& clock = Game().clock;
  const std::int64_t today = clock.TodayDays();
  if (today <= Clock::DaysOf(Clock::FromMillis(p->AdDiscountStart))) return;
  p->AdDiscountStart = clock.NowMillis();
  std::vector<int> offers;
  const auto& rows = DBTool::get_db_cars(Game().tables).Table;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const rules::UnlockCode code = rules::ParseUnlockCode(rows[i].unlock);
    if (code.kind == 3 && !DBTool::IsCarUnLock(Game(), rows[i])) offers.push_back(rows[i].id);
  }
  p->AdDiscountItemId =
      offers.empty() ? 0 : offers[static_cast<std::size_t>(rules::svc::Draw(Game(), static_cast<int>(offers.size())))];
}

void GamePlay::Lobby() {
  if (leaving_) return;
  leaving_ = true;
  GameData& data = Game().gameData;
  PlayerData* p = rules::svc::Profile(Game());
  DataDotController& dot = rules::svc::Analytics(Game());
  PickAdDiscount();
  if (!isGameOver) {
    dot.QuitMidway(p ? p->mapID : 0);
    if (p && p->dataDot.frist_midRun == 0) {
      dot.LogEvent("first_game_run");
      p->dataDot.frist_midRun = 1;
    }
  } else if (p && p->dataDot.ui_gameover == 1) {
    dot.LogEvent("first_game_end");
  }
  if (data.isFirstGame == 20) dot.LogTime("first_game_time", (UnixMillisNow() - tmp_firstStartTimeSpan) / 1000);
  rules::svc::Save(Game());
  engine::SceneManager* scenes = services().scenes;
  if (!scenes) return;
  // On arrival in scene 0, an interstitial for players past the tutorial. The manager keeps its
  // listeners, so this one switches itself off after its first arrival.
  game::GameContext* ctx = &Game();
  auto pending = std::make_shared<bool>(true);
  scenes->AddLoadedListener([ctx, pending](engine::Scene& scene) {
    if (!*pending || scene.BuildIndex() != scenes::kMenuScene) return;
    *pending = false;
    if (ctx->gameData.isFirstGame == 0 || ctx->gameData.isFirstGame == 6) {
      rules::svc::ShowAd(*ctx, QB::AdsType::AT_Interstitial, "cp2", nullptr);
      spdlog::info("lobby interstitial");
    }
  });
  scenes->LoadScene(scenes::kMenuScene);
}

}  // namespace run
