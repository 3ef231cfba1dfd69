/*
 * Runs the menu scene from loading bar to lobby to the start of a run. Awake sets the hooks and
 * listeners, Start makes sure the profile is loaded, and AppStart then either starts the first run
 * or opens the lobby on the car tab. Tabs and the play button pass through CanChangeTog, which
 * offers a purchase when the selected car or map is locked, and StartGame ends in LoadScene. The
 * session holds the banner and loading flags, loading_ blocks input during a load, and isFirstGame
 * is the tutorial step that several methods read and advance.
 */
#include "menu/game_ui.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdio>

#include "bridge/ad_types.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/storage/preferences.h"
#include "engine/storage/writable_folder.h"
#include "engine/tween/tween.h"
#include "game/game_context.h"
#include "menu/car_panel.h"
#include "menu/countdown_text.h"
#include "menu/fields.h"
#include "menu/garage_order.h"
#include "menu/header.h"
#include "menu/lobby_art.h"
#include "menu/map_panel.h"
#include "menu/menu_session.h"
#include "menu/rate_panel.h"
#include "menu/resources_manager.h"
#include "menu/tips_panel.h"
#include "menu/up_grade.h"
#include "rules/challenge.h"
#include "rules/db_tool_rules.h"
#include "rules/services.h"
#include "tables/scene_table.h"

namespace menu {

using analytics::DataDotController;
using profile::GameData;
using profile::PlayerData;

namespace {
constexpr const char* kMapPageKey = "MapPanel_start";
constexpr const char* kCarPageKey = "CarPanel_start";
constexpr const char* kLoadFailedTip = "The course could not be loaded.";

}  // namespace

GameUI* GameUI::Instance(engine::Scene& scene) {
  // A controller already marked for destruction is passed over, so callers do not get one that is
  // about to go.
  for (GameUI* ui : scene.FindObjectsOfType<GameUI>(true))
    if (!ui->IsDestroyPending()) return ui;
  return nullptr;
}

game::GameContext& GameUI::Game() const { return game::RequireContext(services()); }

MenuSession& GameUI::Session() const {
  game::GameContext& game = Game();
  if (game.menu) return *game.menu;
  // A context without a session (a tool's): this scene keeps one, so nothing outlives it.
  if (!own_session_) own_session_ = std::make_shared<MenuSession>();
  return *own_session_;
}

void GameUI::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  LinkField(f, "loadingTransform", ctx, loadingTransform);
  LinkField(f, "lobbyTransform", ctx, lobbyTransform);
  LinkField(f, "UItransforms", ctx, UItransforms);
  LinkField(f, "Upgrade_Panel", ctx, Upgrade_Panel);
  LinkField(f, "Shop_Panel", ctx, Shop_Panel);
  LinkField(f, "Map_Panel", ctx, Map_Panel);
  LinkField(f, "Car_Panel", ctx, Car_Panel);
  LinkField(f, "PanelTransforms", ctx, PanelTransforms);
  LinkField(f, "Btn_Shop", ctx, Btn_Shop);
  LinkField(f, "Btn_Map", ctx, Btn_Map);
  LinkField(f, "Btn_Car", ctx, Btn_Car);
  LinkField(f, "Btn_Upgrade", ctx, Btn_Upgrade);
  LinkField(f, "Btn_Play", ctx, Btn_Play);
  LinkField(f, "ToggleButtons", ctx, ToggleButtons);
  LinkField(f, "carPanel", ctx, carPanel);
  LinkField(f, "mapPanel", ctx, mapPanel);
  LinkField(f, "upgradepanel", ctx, upgradepanel);
  LinkField(f, "l_progress", ctx, l_progress);
  LinkField(f, "l_text", ctx, l_text);
  LinkField(f, "mini_map", ctx, mini_map);
  LinkField(f, "mini_car", ctx, mini_car);
  LinkField(f, "img_tutorTune", ctx, img_tutorTune);
  LinkField(f, "img_tutorUpG", ctx, img_tutorUpG);
  LinkField(f, "img_tutorUpG2", ctx, img_tutorUpG2);
  LinkField(f, "img_tutorPlay", ctx, img_tutorPlay);
  LinkField(f, "obj_shop_on", ctx, obj_shop_on);
  LinkField(f, "obj_map_on", ctx, obj_map_on);
  LinkField(f, "obj_car_on", ctx, obj_car_on);
  LinkField(f, "obj_upgrade_on", ctx, obj_upgrade_on);
  LinkField(f, "ChallengeButton", ctx, ChallengeButton);
  LinkField(f, "ChallengeTime", ctx, ChallengeTime);
}

void GameUI::Awake() {
  game::GameContext& game = Game();
  engine::Ref<GameUI> self(this);
  game.switchBanner = [self] {
    if (self) self->SwitchBanner();
  };
  game.gameData.hooks.refresh_lobby = [self](int car, int map) {
    if (self) self->Refresh(car, map);
  };
  // StartGame picks its scene by this flag, so a value left by an earlier run must not reach this
  // lobby.
  game.gameData.IsChallenge = false;
  ShowTransform(loadingTransform.Get());
  DeviceVersion = true;
  AppStart();  // returns at once: the profile is not there yet

  // The raw pointer is fine to capture here, because the listener sits on that same button's own
  // event.
  for (const engine::Ref<engine::ui::Button>& ref : ToggleButtons)
    if (engine::ui::Button* b = ref.Get())
      b->onClick.AddListener([self, b] {
        if (self) self->OnToggleBtn(b);
      });
  if (Btn_Play)
    Btn_Play->onClick.AddListener([self] {
      if (self) self->PlayGame();
    });
  if (ChallengeButton)
    ChallengeButton->onClick.AddListener([self] {
      if (self) self->ShowChallenge();
    });
  // Stays hidden until ShowChallenge(bool) or the countdown turns it on.
  if (ChallengeButton) ChallengeButton->gameObject().SetActive(false);
}

void GameUI::Start() {
  GameData& data = Game().gameData;
  if (!data.playerData && services().data) {
    // The deleter does nothing: the shared pointer only borrows the folder, which must outlive its
    // use by the game data.
    data.SetFolder(
        std::shared_ptr<const engine::WritableFolder>(services().data, [](const engine::WritableFolder*) {}));
    data.LoadData({});
  }
  // Runs even when no profile could be loaded, so later steps have to test the profile for null.
  GameDataLoaded();
}

void GameUI::OnDestroy() {
  game::GameContext* game = game::ContextOf(services());
  if (!game) return;
  // The hooks point at this controller; the next menu scene sets its own.
  game->switchBanner = nullptr;
  game->gameData.hooks.refresh_lobby = nullptr;
}

void GameUI::GameDataLoaded() {
  isGameDataLoaded = true;
  if (Session().showloading)
    StartRoutine(FakeLoading());
  else
    AppStart();
}

void GameUI::DeviceVersionLoaded() {
  DeviceVersion = true;
  AppStart();
}

engine::Routine GameUI::FakeLoading() {
  spdlog::info("init sdk");
  rules::svc::Analytics(Game()).Sdk().Init();
  // Cleared at once, so a later menu scene with the same session skips the bar and goes straight
  // to AppStart.
  Session().showloading = false;
  // Whole percent steps, so the bar ends on exactly 100%.
  for (int percent = 0; percent <= 100; ++percent) {
    ShowProgress(static_cast<float>(percent) / 100.0f);
    co_await engine::EndOfFrame();
  }
  // The bar measures no real work: 101 steps at one a frame take about 1.7 seconds at 60 frames a
  // second, and the full bar then stays for this short wait.
  co_await engine::WaitSeconds(0.2f);
  AppStart();
}

void GameUI::ShowProgress(float p) {
  p = std::clamp(p, 0.0f, 1.0f);
  if (l_progress) l_progress->SetValue(p, false);
  // The small addition keeps a product just under a whole number, such as 28.99999, from showing
  // as 28%.
  if (l_text) l_text->text = std::to_string(static_cast<int>(std::floor(p * 100.0f + 1e-4f))) + "%";
}

void GameUI::InitPlayData() {
  game::GameContext& game = Game();
  PlayerData* p = rules::svc::Profile(game);
  if (!p) return;
  const std::vector<int> maps = SortMaps(game);
  const std::vector<int> cars = SortCars(game);
  engine::Preferences* prefs = services().preferences;
  int page = std::max(0, prefs ? prefs->GetInt(kMapPageKey, 0) : 0);
  // A saved page past the end moves to the last map, then back to the nearest unlocked one: page 5
  // of 4 maps becomes 3, and if that map is locked, 2 is tried. With no maps or none unlocked,
  // page ends at -1 and the daily task's map is used.
  if (page >= static_cast<int>(maps.size())) page = static_cast<int>(maps.size()) - 1;
  while (page >= 0 && !DBTool::IsMapUnLock(game, maps[static_cast<std::size_t>(page)])) --page;
  p->mapID = page >= 0 ? maps[static_cast<std::size_t>(page)] : p->dailytask.jl_map_id;
  // A lock is not tested for cars here; CanChangeTog does that before a run. A negative entry
  // falls back to car 0.
  const int car = EntryAt(cars, prefs ? prefs->GetInt(kCarPageKey, 0) : 0);
  p->carID = car >= 0 ? car : 0;
}

void GameUI::AppStart() {
  // The call from Awake stops here, as the data is not loaded yet; the one made after loading goes
  // on.
  if (!isGameDataLoaded || !DeviceVersion) return;
  game::GameContext& game = Game();
  InitPlayData();
  PlayerData* p = rules::svc::Profile(game);
  // The first run starts at once, unless it is the course that just failed to load: then the
  // lobby says so instead of trying it again and again.
  if (game.gameData.isFirstGame == 1 && !Session().loadFailed) {
    // The first run uses car 0 and map 0, whatever InitPlayData has just picked from the saved
    // pages.
    if (p) p->mapID = p->carID = 0;
    PlayGame();
  } else {
    ShowLobby();
    LobbyTutorialStep();
    // Opens the car tab by the same path as a press, so the lock test, highlights and challenge
    // button follow the usual rules.
    if (ToggleButtons.size() > kCar) OnToggleBtn(ToggleButtons[kCar].Get());
    engine::Ref<GameUI> self(this);
    auto next = [self](int index) {
      if (self) self->OnToggleBtn(index);
    };
    auto mini = [self] {
      if (self) self->SetMiniIcon();
    };
    if (carPanel) carPanel->NextPanel = next, carPanel->SetMiniIcon = mini;
    if (mapPanel) mapPanel->NextPanel = next, mapPanel->SetMiniIcon = mini;
    SetMiniIcon();
    rules::svc::ShowAd(game, QB::AdsType::AT_NativeBanner, "ba1", {});
    // SwitchBanner works from these two flags: IsNativeBanner has to match the ad just shown, and
    // with ShowBanner false it would do nothing.
    Session().IsNativeBanner = true;
    Session().ShowBanner = true;
    if (Session().loadFailed) {
      // Cleared only now, because the first-run test above still needed it.
      Session().loadFailed = false;
      TipsPanel::Show(*GetScene(), kLoadFailedTip);
    }
  }
  CheckOpenRatePanel();
}

void GameUI::ShowLobby() {
  game::GameContext& game = Game();
  GetScene()->time().SetTimeScale(1);
  // Releases the guard that makes the tabs and the play button ignore presses during a load.
  loading_ = false;
  ShowTransform(lobbyTransform.Get());
  DBTool::RandomDailyTask(game);
  DBTool::RefreshTaskData(game);
  DBTool::RefreshAchieveData(game);
  DBTool::ChooseAdDiscount(game);
  Header::Refresh(*GetScene());
}

void GameUI::ShowLoading() { ShowTransform(loadingTransform.Get()); }

// Shows one view and hides the others; null, or a view outside the list, hides them all.
void GameUI::ShowTransform(engine::GameObject* view) {
  for (const engine::Ref<engine::GameObject>& v : UItransforms)
    if (v) v->SetActive(v.Get() == view);
}

engine::GameObject* GameUI::ShownView() const {
  for (const engine::Ref<engine::GameObject>& v : UItransforms)
    if (v && v->ActiveSelf()) return v.Get();
  return nullptr;
}

void GameUI::PlayGame() {
  if (loading_) return;
  game::GameContext& game = Game();
  PlayGame(false);
  rules::svc::Analytics(game).LogEvent("main_open_play");
  // Step 5 waits for the play button, so this press removes its pointers and moves the tutorial on
  // to 6.
  if (game.gameData.isFirstGame == 5) {
    SetTutorOff();
    game.gameData.isFirstGame = 6;
    rules::svc::Analytics(game).LogEvent("first_game_qianghuagame");
    if (services().tweens) services().tweens->KillAll();
  }
}

void GameUI::PlayGame(bool isChallenge) {
  if (loading_) return;  // a second press while the run loads starts nothing
  game::GameContext& game = Game();
  if (isChallenge) {
    // Owned vehicle check, five free starts a day, then the cost confirmation.
    engine::Ref<GameUI> self(this);
    rules::PlayChallenge(game, [self] {
      if (self) self->StartChallenge();
    });
    return;
  }
  if (!CanChangeTog(false)) return;
  // Reset before StartGame, which saves the profile, so the zero is saved with it.
  if (PlayerData* p = rules::svc::Profile(game)) p->double_award = 0;
  StartGame();
}

void GameUI::StartChallenge() {
  // Tested again, because this runs from a callback and a load may have begun since the challenge
  // was asked for.
  if (loading_) return;
  rules::BeginChallengeRun(Game());
  StartGame();
}

// True when the run or tab change may go ahead. Otherwise it starts the purchase and returns
// false, and the caller just stops. The profile counts cars and maps from 0 but the purchase from
// 1: carID 2 buys car 3 and then calls Refresh(3, -1), with -1 for the side that did not change.
bool GameUI::CanChangeTog(bool isChallenge) {
  game::GameContext& game = Game();
  PlayerData* p = rules::svc::Profile(game);
  if (!p) return false;
  engine::Ref<GameUI> self(this);
  const int car = p->carID;
  const int map = p->mapID;
  if (!DBTool::IsCarUnLock(game, car)) {
    DBTool::BuyCar(game, car + 1, [self, car] {
      if (self) self->Refresh(car + 1, -1);
    });
    return false;
  }
  // A challenge needs only the car; the selected map may be locked.
  if (isChallenge || DBTool::IsMapUnLock(game, map)) return true;
  DBTool::BuyMap(game, map + 1, [self, map] {
    if (self) self->Refresh(-1, map + 1);
  });
  return false;
}

void GameUI::StartGame(int chosenScene) {
  if (loading_) return;
  game::GameContext& game = Game();
  if (services().tweens) services().tweens->KillAll();
  // The profile is saved before the load begins, so the choice of car and map is kept.
  game.gameData.SavePlayerData();
  CloseBanner();
  const PlayerData* p = rules::svc::Profile(game);
  // Map scenes follow the map number by one, so mapID 2 loads scene 3. A challenge takes the daily
  // map and wins over the tutorial, this default serves when there is no profile, and a
  // chosenScene of 0 or more overrides them all.
  int scene = scenes::kFirstMapScene;
  if (game.gameData.IsChallenge)
    scene = (p ? p->dailytask.jl_map_id : 0) + 1;
  else if (game.gameData.isFirstGame == 1)
    scene = scenes::kTutorialScene;
  else if (p)
    scene = p->mapID + 1;
  if (chosenScene >= 0) scene = chosenScene;
  StartRoutine(LoadScene(scene));
}

engine::Routine GameUI::LoadScene(int buildIndex) {
  // Not cleared when the load succeeds, so the lobby takes no more presses until the new scene
  // replaces it.
  loading_ = true;
  ShowLoading();
  std::shared_ptr<engine::SceneLoadOperation> op =
      services().scenes ? services().scenes->LoadSceneAsync(buildIndex) : nullptr;
  if (!op) {
    LoadFailed(buildIndex);
    co_return;
  }
  op->SetAllowSceneActivation(false);
  // Set only once a load operation exists, so a load refused at once does not count as a requested
  // run.
  Session().runRequested = true;
  float p = 0;
  ShowProgress(0);
  // With activation held back, a progress of 0.9 counts as loaded; the tolerance of 0.001 allows
  // for rounding.
  auto held = [&op] { return std::fabs(op->Progress() - 0.9f) < 1e-3f || op->Progress() > 0.9f; };
  while (!held()) {
    const float r = op->Progress();
    // The bar trails the real progress by at most 0.2 and otherwise creeps up by 0.03 a frame
    // without passing it. With progress at 0.5 and the bar at 0, it jumps to 0.3, then shows 0.33.
    if (p != r) p = p > r - 0.2f ? std::min(p + 0.03f, r) : r - 0.2f;
    ShowProgress(p);
    co_await engine::NextFrame();
  }
  const float r = 0.9f;
  while (p < 1) {
    // The scene is ready, so the bar only has to finish: from 0.5 it jumps to 0.7, then adds 0.05
    // a frame until it reaches 1.
    p = p >= r - 0.2f ? p + 0.05f : r - 0.2f;
    ShowProgress(std::min(p, 1.0f));
    co_await engine::NextFrame();
  }
  ShowProgress(1);
  // Comes last, so the scene changes only after the bar is full.
  op->SetAllowSceneActivation(true);
}

void GameUI::LoadFailed(int buildIndex) {
  spdlog::error("scene {} cannot be loaded; back to the lobby", buildIndex);
  // Left set, this would send the next plain run to the daily map.
  Game().gameData.IsChallenge = false;
  loading_ = false;
  ShowLobby();
  // CloseBanner turned this off before the load; without it SwitchBanner would stay idle in the
  // lobby.
  Session().ShowBanner = true;
  TipsPanel::Show(*GetScene(), kLoadFailedTip);
}

void GameUI::ShowChallenge() { rules::svc::ShowForm(Game(), "ChallengePanel", nullptr, {}); }

void GameUI::ShowChallenge(bool show) {
  if (showChallengeButton == show) return;
  game::GameContext& game = Game();
  showChallengeButton = show && !game.gameData.DisableDailyChallenge;
  // Before the game data is initialised the button stays hidden, and the countdown shows it later.
  if (ChallengeButton) ChallengeButton->gameObject().SetActive(showChallengeButton && game.gameData.Init);
  // One countdown at a time: if the button is hidden and shown again before the routine's next
  // frame, the running one simply carries on.
  if (showChallengeButton && !countdown_running_) StartRoutine(ChallengeCountdown());
}

engine::Routine GameUI::ChallengeCountdown() {
  countdown_running_ = true;
  co_await engine::WaitUntil([this] { return Game().gameData.Init; });
  game::GameContext& game = Game();
  auto done = [&game] {
    const PlayerData* p = rules::svc::Profile(game);
    return p && p->dailytask.jl_state == 2;
  };
  // In state 2 this text is set once, and the loop below then leaves it alone.
  if (done() && ChallengeTime) ChallengeTime->text = rules::svc::L(game, "完成");
  std::int64_t end = NextMidnightMillis(game.clock);
  while (showChallengeButton) {
    if (ChallengeButton) ChallengeButton->gameObject().SetActive(true);
    const std::int64_t now = game.clock.NowMillis();
    // Past midnight the target moves on a day, so the count starts again. With 90500 ms left the
    // division gives 90, shown as "00:01:30".
    if (now >= end) end = NextMidnightMillis(game.clock);
    if (!done() && ChallengeTime) ChallengeTime->text = ClockText((end - now) / 1000);
    co_await engine::NextFrame();
  }
  countdown_running_ = false;
}

void GameUI::OnToggleBtn(int index) {
  if (index >= 0 && index < static_cast<int>(ToggleButtons.size()))
    OnToggleBtn(ToggleButtons[static_cast<std::size_t>(index)].Get());
}

void GameUI::OnToggleBtn(engine::ui::Button* btn) {
  if (!btn || loading_) return;
  game::GameContext& game = Game();
  const bool isCar = btn == Btn_Car.Get(), isMap = btn == Btn_Map.Get();
  // An active "ON" child means the tab is already open, so a second press only moves its list to
  // the selected entry.
  if (engine::GameObject* on = btn->gameObject().FindChild("ON"); on && on->ActiveSelf()) {
    if (isCar && carPanel) carPanel->MoveToSelected();
    if (isMap && mapPanel) mapPanel->MoveToSelected();
    return;
  }
  // A locked car or map left selected keeps the player on this tab and opens its purchase.
  if (!CanChangeTog(false)) return;
  ShowChallenge(isCar || isMap);
  // A reference into the game data, so the steps set below are kept there.
  int& step = game.gameData.isFirstGame;
  // Tested before the upgrade branch so that one press advances one step: at 20 the upgrade tab
  // ends at 3, and the next tab change turns 3 into 4. The other way round, a single press would
  // go from 20 to 4.
  if (step == 3 || step == 10) {
    SetTutorOff();
    step = step == 3 ? 4 : 11;
  }
  DataDotController& analytics = rules::svc::Analytics(game);
  if (isCar) {
    SwitchPanel(Car_Panel.Get(), btn);
  } else if (btn == Btn_Shop.Get()) {
    SwitchPanel(Shop_Panel.Get(), btn);
  } else if (btn == Btn_Upgrade.Get()) {
    SwitchPanel(Upgrade_Panel.Get(), btn);
    analytics.LogEvent("main_open_TUNE");
    if (step == 20 || step == 9) {
      SetTutorOff();
      TutorPointer(img_tutorUpG.Get());
      if (step == 20) analytics.LogEvent("first_game_yinqingshengjishow");
      step = step == 20 ? 3 : 10;
    }
  } else if (isMap) {
    SwitchPanel(Map_Panel.Get(), btn);
    analytics.LogEvent("main_open_map");
  }
}

void GameUI::SwitchPanel(engine::GameObject* target, engine::ui::Button* btn) {
  for (const engine::Ref<engine::GameObject>& panel : PanelTransforms)
    if (panel) panel->SetActive(panel.Get() == target);
  // Must stand in the same order as ToggleButtons, because the two are matched by index.
  const engine::Ref<engine::GameObject> highlights[] = {obj_shop_on, obj_map_on, obj_car_on, obj_upgrade_on};
  for (std::size_t i = 0; i < ToggleButtons.size() && i < 4; ++i) {
    engine::ui::Button* tab = ToggleButtons[i].Get();
    if (!tab) continue;
    const bool pressed = tab == btn;
    if (engine::GameObject* on = highlights[i].Get()) on->SetActive(pressed);
    engine::GameObject& o = tab->gameObject();
    const engine::Vec3 at = o.transform().LocalPosition();
    // The open tab is raised by 30 and the others return to 0. The tween runs on real time, so a
    // changed time scale does not slow it.
    const engine::Vec3 to{at.x, pressed ? 30.0f : 0.0f, at.z};
    if (services().tweens)
      services().tweens->LocalMove(o, to, 0.1).SetRealTime();
    else
      o.transform().SetLocalPosition(to);
  }
}

void GameUI::Refresh(int carUnlock, int mapUnlock) {
  if (mapPanel) mapPanel->Refresh(mapUnlock);
  if (carPanel) carPanel->Refresh(carUnlock);
  if (upgradepanel) upgradepanel->Refresh();
  Header::Refresh(*GetScene());
}

void GameUI::SetMiniIcon() {
  const PlayerData* p = rules::svc::Profile(Game());
  if (!p) return;
  // Our vehicle pictures are drawn for the garage cards, so the small one keeps its frame's size.
  if (mini_car) mini_car->SetSprite(AtlasSprite(services(), "Atlas/Common", "car" + std::to_string(p->carID + 1)));
  if (mini_map) mini_map->SetSprite(AtlasSprite(services(), "Atlas/Common", "map" + std::to_string(p->mapID + 1)));
  if (upgradepanel) upgradepanel->Refresh();
}

void GameUI::SwitchBanner() { SwitchBanner(!Session().IsNativeBanner); }

void GameUI::SwitchBanner(bool isNativeBanner) {
  MenuSession& s = Session();
  // Does nothing after CloseBanner or when that kind is already up. The current ad is closed
  // before the other is shown, so two switches in a row, as on opening and closing a panel, end
  // with the first kind again.
  if (!s.ShowBanner || isNativeBanner == s.IsNativeBanner) return;
  s.IsNativeBanner = isNativeBanner;
  game::GameContext& game = Game();
  if (isNativeBanner) {
    rules::svc::CloseAd(game, QB::AdsType::AT_Banner_Bottom);
    rules::svc::ShowAd(game, QB::AdsType::AT_NativeBanner, "ba1", {});
  } else {
    rules::svc::CloseAd(game, QB::AdsType::AT_NativeBanner);
    rules::svc::ShowAd(game, QB::AdsType::AT_Banner_Bottom, "ba2", {});
  }
}

void GameUI::CloseBanner() {
  MenuSession& s = Session();
  s.ShowBanner = false;
  // IsNativeBanner still names the kind on screen, so the right one is closed.
  rules::svc::CloseAd(Game(), s.IsNativeBanner ? QB::AdsType::AT_NativeBanner : QB::AdsType::AT_Banner_Bottom);
}

void GameUI::CheckOpenRatePanel() {
  game::GameContext& game = Game();
  if (game.gameData.isFirstGame != 0) return;
  engine::Preferences* prefs = services().preferences;
  if (!prefs) return;
  const int count = prefs->GetInt("jiesuannum", 0) + 1;
  prefs->SetInt("jiesuannum", count);
  int age = 0;
  game.timeStamps.TryGetIntervalTime("Online", age);
  // The first counted visit never asks. From the second on, the panel opens when openRate is still
  // 0 and the age is above 300, so 301 passes and 300 does not.
  if (count > 1 && prefs->GetInt("openRate", 0) == 0 && age > 300) {
    RatePanel::Show(*GetScene());
    game.timeStamps.RemoveStamp("Online");
  }
}

}  // namespace menu
