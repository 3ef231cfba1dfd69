#pragma once
// The run controller on "PlayUI/Scripts": sets a run up (course, vehicle, fuel), extends the
// course ahead of the vehicle, burns fuel, ends the run (fuel out after a glide, head hit,
// stuck) and hands the record on after a delay. Everything the run's components change in the
// run goes through it (GamePlay::Instance(scene)).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "rules/racing_data.h"
#include "run/fuel_can_spacing.h"

namespace engine {
class GameObject;
class Scene;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace profile {
class GameData;
}
namespace game {
class GameContext;
}

namespace run {

class MyCarController;
class MyCarInput;
class Measure;
class Dashboard;
class FuelTip;
class GameOverPanel;
class BuyN2Panel;
class NitrogenUI;
class PausePanel;
class RunTape;

// The run's bonus banners and their payment, filled in by the in-run screens. Without them the
// pending amounts are kept by GamePlay and paid on landing and at the end.
class RunBanners {
 public:
  virtual ~RunBanners() = default;
  virtual void ShowReward(std::string_view label, int reward) = 0;
  virtual void HideRewardText() = 0;
  virtual void ShowFlipReward(std::string_view label, int reward, int time) = 0;
  virtual void HideFlipRewardText() = 0;
  virtual void ShowRecordText(std::string_view message) = 0;
};

class GamePlay : public engine::ComponentT<GamePlay> {
 public:
  enum class EndReason { None, Fuel, Head, Stuck };
  static constexpr std::string_view kFlipLabel = "翻转";
  static constexpr std::string_view kBackFlipLabel = "后空翻";
  static constexpr std::string_view kAirTimeLabel = "飞跃时间";
  static constexpr const char* kLevelBanner = "等级:{0}达到:{1}m";
  static constexpr const char* kChallengeBanner = "达到:{0}m";

  // The run's GamePlay in `scene`: the one on "PlayUI/Scripts", else the first in the scene;
  // nullptr when the scene has none. Found through the scene, so two scenes never share one.
  static GamePlay* Instance(engine::Scene& scene);
  // The same for the scene of component `c` (nullptr while it is in none).
  static GamePlay* Instance(const engine::Component& c);

  rules::RacingData racingData;
  float gravity = -9.81f;
  engine::Ref<engine::GameObject> terrain;
  engine::Ref<engine::GameObject> terrainClone;
  float terrainLength = 0;
  engine::Ref<engine::GameObject> car;
  std::vector<engine::Color> colors{{0.9f, 0.1f, 0.1f, 1}, {1.0f, 0.8f, 0.1f, 1}, {0.2f, 0.85f, 0.2f, 1}};
  float fuel_factor = 1;
  float fuel = 0;
  // How much farther apart the fuel cans lie with every repeat of the course piece (the map's).
  float fuelCanSpacingGrowth = 0;
  int testCarID = -1;
  std::vector<const engine::GameObject*> cars;  // vehicle templates by vehicle index
  engine::Ref<MyCarController> carController;
  bool isFirstGame = false;
  bool canShowTutorAnim = false;
  bool hasTutorAnimShowed = false;
  bool hasShowN2 = false;
  std::int64_t tmp_firstStartTimeSpan = 0;
  bool tempcanBuy = false;
  float animDelay = 4;
  // The in-run screens (any may be missing from a scene).
  engine::Ref<Dashboard> velocityDashboard, motorDashboard;
  engine::Ref<FuelTip> fuelTip;
  engine::Ref<GameOverPanel> gameoverpanel;
  engine::Ref<BuyN2Panel> buyN2Panel;
  engine::Ref<NitrogenUI> nitrogenUI;
  engine::Ref<PausePanel> pausePanel;
  engine::Ref<engine::ui::Image> AdsPlayDialog;
  engine::Ref<engine::ui::Text> AdsPlayText;
  // The first run's prompts: the balance animation and the rings over the pedals and the boost.
  engine::Ref<engine::GameObject> tutorialAnim;
  engine::Ref<engine::ui::Image> gasTutorial, brkTutorial, n2Tutorial;
  engine::Tween gasquence, brkquence, n2quence;
  bool isPause = false;
  bool isGameOver = false;
  int airtimerewardcoin = 0;
  int fliprewardcoin = 0;
  engine::Ref<Measure> measure;  // the distance ruler
  std::string maxDistanceText;   // best distance on this map ("1,234m")
  std::string flagRoadText;      // the next record flag ("1400")

  // What the fuel bar shows: the fraction left and its colour; the low-fuel warning state.
  float fuelRatio = 1;
  engine::Color fuelColor{};
  bool lowFuel = false;
  // The next-can label shows cans closer ahead than this, world units.
  static constexpr float kFuelCanRange = 100;
  // Distance in world units to the next fuel can ahead (< 0 when none within kFuelCanRange).
  float nextFuelDistance = -1;
  // What the next-can label shows: its distance in ruler metres ("49m"), "" when it is hidden.
  std::string FuelCanText() const;
  // The on-screen gauges: the fuel bar (scaled to the fraction left, tinted by `colors`), the
  // profile's coin and gem totals and the next-can label. Any of them may be missing.
  engine::Ref<engine::ui::Image> fuelbar;
  engine::Ref<engine::ui::Text> goldcointext;
  engine::Ref<engine::ui::Text> diamondtext;
  engine::Ref<engine::ui::Text> fueltext;

  // Why the run ended, the furthest x the vehicle reached, and whether the results are up.
  EndReason endReason = EndReason::None;
  float furthestX = 0;
  bool resultsShown = false;
  std::string sceneLoadErrors;

  // Hooks for the screens and flows built around the run.
  RunBanners* banners = nullptr;
  std::function<void(const rules::RacingData&, bool isFirst)> onResults;  // the results panel's Set
  std::function<void()> onReplayEnded;  // a replay reached its end (it hands nothing over)

  // The run's tape: it records the pedals, or plays a recorded run back (run_tape.h).
  engine::Ref<RunTape> tape;
  // A recorded run is being played back: nothing the run does reaches the profile.
  bool Replaying() const;
  // The daily challenge's target in metres that this run is judged by (a replay: the one it was
  // driven with); -1 when it is no challenge run.
  int ChallengeTarget();
  // The target of the daily challenge the profile is playing, or -1 when it is not one.
  static int ProfileChallengeTarget(const profile::GameData& data);
  // Stable names of the end reasons ("fuel", "head", "stuck"; "over" for an end without one).
  static const char* ReasonName(EndReason reason);
  // The results panel's replay buttons: plays the run just driven again (its scene reloads),
  // and copies its ghost code to the clipboard. False when there is no finished run.
  bool WatchReplay();
  bool CopyGhostCode();
  static constexpr const char* kGhostCopied = "Ghost code copied";

  void GameStart();
  void FullFuel();
  void AddCoin(int p);
  void AddDiamond(int p);
  void GameOver(EndReason reason);
  void GameOver() { GameOver(EndReason::None); }
  void StartNitrogen();
  // The boost itself (flame, sound, push), without recording it: the tape's recorded boosts.
  void FireNitrogen();
  // The boost button's press (or space): takes one boost from the profile and fires it, then the
  // button cools down for 10 s of game time. False (and nothing taken) when the player has none
  // (the boost offer opens), the button is cooling down, or the run is paused or over.
  bool UseBoost();
  static constexpr float kBoostCooldown = 10;
  float boostCooldown = 0;  // game seconds until the next boost can fire
  // Esc on the keyboard: opens the pause panel, or resumes.
  void TogglePause();
  void SetTutorOff();

  // The screens and the ways out of the run.
  void ShowPausePanel();
  void ShowBuyN2Panel();
  void ChangN2Num();
  void DistributeRewards();
  void PlayAds() { SetAdsReadyPanelState(true); }
  void SetAdsReadyPanelState(bool isShow);
  // Restart after the player confirms (pause panel), restart from the results, leave for scene 0.
  // Each acts once per run: a second press while the first is under way does nothing.
  void ReloadScene();
  void ContinueGame();
  void Lobby();
  bool Leaving() const { return leaving_; }
  static constexpr const char* kRestartQuestion = "你想重新开始游戏吗?";

  void ShowReward(std::string_view label, int reward);
  void HideRewardText();
  void ShowFlipReward(std::string_view label, int reward, int time);
  void HideFlipRewardText();
  void ShowRecordText(std::string_view message);

  // Pause panel callbacks, and the application losing focus or being paused.
  void OnPauseOpen();
  void OnPauseResume();
  void OnApplicationPause(bool paused);

  // The colour of the fuel bar at fraction r.
  static engine::Color FuelBarColor(const std::vector<engine::Color>& colors, float r);
  // The run's distance in whole metres: the ruler's furthest point.
  float RunDistance() const;
  // Hands the finished run's record on, once: to the results panel, or straight to the
  // progression update while there is none.
  void HandOverResults();
  bool HandedOver() const { return handedOver_; }
  // The end of the run has begun (GameOver ran): the pedals no longer drive.
  bool Ended() const { return ended_; }

  // The ruler's 0 is the vehicles' spawn x; a vehicle is drawn two world units to the metre.
  static constexpr float kRulerStartX = 15;
  static constexpr float kMetresPerUnit = 0.5f;
  // Ruler metres of world x.
  static float Metres(float x) { return (x - kRulerStartX) * kMetresPerUnit; }
  // The course grows by a piece once the vehicle is this close to its end, world units.
  static constexpr float kExtendAhead = 100;
  // Out of fuel, the vehicle glides on for this many seconds of game time before the run ends;
  // the results follow the end after kResultsDelay seconds.
  static constexpr float kFuelGlideSeconds = 3;
  static constexpr float kResultsDelay = 4;
  // Below this share of a full tank the fuel bar warns.
  static constexpr float kLowFuelShare = 0.25f;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ExtendCourse();
  // The fuel cans of the course, gathered once per piece rather than searched every frame.
  // Those the map's can spacing leaves in a new piece; the others are removed.
  void GatherFuelCans(engine::GameObject& piece);
  std::vector<engine::Ref<engine::GameObject>> fuelCans_;
  FuelCanSpacing fuelCanSpacing_;
  int piecesAdded_ = 0;
  void BurnFuel(float dt);
  void ShowGauges();
  void RunRoutines(float dt);
  void DoubleCoins();
  void SetRecordLabels();
  void FirstRunEvents();
  void SetUpScreens();
  void StartTutorial();
  void TutorialPrompts();
  void EndBalanceTutorial();
  void ReportStart();
  void ReportEnd();
  void RestartAfterAd();
  void PickAdDiscount();
  void AttachTape();
  void LoadTape();
  void StartTape(int carIndex);
  void FinishTape();
  void RaceGhost();

  game::GameContext* game_ = nullptr;  // the scene's game context, taken when it wakes
  game::GameContext& Game() { return *game_; }
  float glideLeft_ = -1;       // seconds of game time until the glide ends the run
  float resultsLeft_ = -1;     // seconds of game time until the results
  bool ended_ = false;         // the end-of-run sequence has started (it runs once per run)
  bool handedOver_ = false;    // the record went to the results / progression update
  bool leaving_ = false;       // a restart or the way to scene 0 is under way
  bool restartAsked_ = false;  // the restart notice is up
  float balanceLeft_ = -1;     // game seconds the balance animation still shows
};

}  // namespace run
