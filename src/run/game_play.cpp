/*
 * Drives one run from setup to results. GameStart builds the course, spawns the vehicle and resets
 * the record; each Update then extends the course, burns fuel, refreshes the gauges and advances
 * the end timers. A run ends through GameOver, either from the fuel glide or from outside calls,
 * and the results follow after a further delay. Coins and gems go through AddCoin and AddDiamond,
 * which raise the run's record and, outside a replay, the profile as well. Setup gives up early
 * when the course or vehicle is missing, so later steps test their references before use.
 */
#include "run/game_play.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "analytics/data_dot_controller.h"
#include "clock/time_stamp_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/writable_folder.h"
#include "engine/ui/graphic.h"
#include "game/game_context.h"
#include "menu/audio_manager.h"
#include "profile/game_data.h"
#include "rules/db_tool_rules.h"
#include "rules/ownership.h"
#include "rules/services.h"
#include "run/buy_n2_panel.h"
#include "run/dashboard.h"
#include "run/fuel_tip.h"
#include "run/game_over_panel.h"
#include "run/measure.h"
#include "run/my_car_controller.h"
#include "run/my_car_input.h"
#include "run/nitrogen_ui.h"
#include "run/pause_panel.h"
#include "run/racing_data_log.h"
#include "run/run_tape.h"
#include "run/smooth_follow_2d.h"
#include "run/terrain.h"
#include "run/terrain_curve.h"
#include "run/upgrade_car.h"
#include "tables/scene_table.h"

namespace run {

GamePlay* GamePlay::Instance(engine::Scene& scene) {
  // Asked many times a frame. With at most one run controller in reach, the search by name
  // below can only find that one, which the kept list gives at once.
  const std::vector<GamePlay*>& here = scene.ComponentsOfType<GamePlay>();
  engine::SceneManager* scenes = scene.services().scenes;
  // Null when the scene asked about is itself the persistent one, so its controllers are not
  // considered twice.
  const engine::Scene* persistent = scenes && &scenes->Persistent() != &scene ? &scenes->Persistent() : nullptr;
  // The shortcut holds only while the persistent scene has no controller of its own. An inactive
  // sole controller counts as none and gives nullptr.
  if (here.size() <= 1 && (!persistent || persistent->ComponentsOfType<GamePlay>().empty()))
    return here.empty() || !here[0]->gameObject().ActiveInHierarchy() ? nullptr : here[0];
  if (engine::GameObject* o = scene.Find("PlayUI/Scripts"))
    if (auto* play = o->GetComponent<GamePlay>()) return play;
  // From the scene's kept list rather than a walk of the whole tree: the menu asks every frame
  // whether a run is being driven, and its tree does not change from frame to frame.
  for (GamePlay* play : here)
    if (play->gameObject().ActiveInHierarchy()) return play;
  return nullptr;
}

GamePlay* GamePlay::Instance(const engine::Component& c) {
  engine::Scene* scene = c.GetScene();
  return scene ? Instance(*scene) : nullptr;
}

// A key missing from the description leaves the plain values, colours and vehicle list at their
// defaults.
void GamePlay::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  gravity = f.value("gravity", gravity);
  testCarID = f.value("testCarID", testCarID);
  if (f.contains("colors") && f["colors"].is_array()) {
    colors.clear();
    for (const auto& c : f["colors"]) colors.push_back(engine::ReadColor(c));
  }
  if (f.contains("cars") && f["cars"].is_array()) {
    cars.clear();
    // An entry that is not a string still takes a slot as nullptr, because the position in the
    // list is the vehicle index. Dropping it would shift each later vehicle; GameStart refuses an
    // empty slot instead.
    for (const auto& name : f["cars"])
      cars.push_back(name.is_string() ? ctx.Template(name.get<std::string>()) : nullptr);
  }
  animDelay = f.value("animDelay", animDelay);
  fuelCanSpacingGrowth = f.value("fuelCanSpacingGrowth", fuelCanSpacingGrowth);
  // Rebuilt here because it is constructed from the growth value just read; changing
  // fuelCanSpacingGrowth later does not reach it.
  fuelCanSpacing_ = FuelCanSpacing(fuelCanSpacingGrowth);
  ctx.Link(f.value("measure", nlohmann::json()), measure);
  ctx.Link(f.value("fuelbar", nlohmann::json()), fuelbar);
  ctx.Link(f.value("goldcointext", nlohmann::json()), goldcointext);
  ctx.Link(f.value("diamondtext", nlohmann::json()), diamondtext);
  ctx.Link(f.value("fueltext", nlohmann::json()), fueltext);
  auto link = [&](const char* key, auto& ref) { ctx.Link(f.value(key, nlohmann::json()), ref); };
  link("velocityDashboard", velocityDashboard);
  link("motorDashboard", motorDashboard);
  link("fuelTip", fuelTip);
  link("gameoverpanel", gameoverpanel);
  link("buyN2Panel", buyN2Panel);
  link("nitrogenUI", nitrogenUI);
  link("pausePanel", pausePanel);
  link("AdsPlayDialog", AdsPlayDialog);
  link("AdsPlayText", AdsPlayText);
  link("tutorialAnim", tutorialAnim);
  link("gasTutorial", gasTutorial);
  link("brkTutorial", brkTutorial);
  link("n2Tutorial", n2Tutorial);
}

void GamePlay::Awake() {
  game_ = &game::RequireContext(services());
  // One run controller per scene: a second copy removes itself.
  for (GamePlay* other : GetScene()->FindObjectsOfType<GamePlay>())
    if (other != this && other->game_) {
      // A set game_ marks a controller that has already woken, so the first to wake stays and
      // later ones go. Returning here also keeps the duplicate from attaching a tape.
      Destroy(gameObject());
      return;
    }
  AttachTape();
}

void GamePlay::Start() { GameStart(); }

void GamePlay::GameStart() {
  engine::Scene& scene = *GetScene();
  profile::GameData& data = Game().gameData;
  // The shared_ptr gets a deleter that does nothing, so the profile data can hold the folder
  // without ever freeing it. The services' folder therefore has to outlive that use.
  if (!data.playerData && services().data) {
    // Opened straight from the command line, without the menu scene that loads the profile.
    data.SetFolder(
        std::shared_ptr<const engine::WritableFolder>(services().data, [](const engine::WritableFolder*) {}));
    data.LoadData({});
  }
  profile::PlayerData* player = data.playerData ? &*data.playerData : nullptr;
  // Comes ahead of the Replaying() checks below, which choose the vehicle and part levels from the
  // tape.
  LoadTape();
  spdlog::info("GameStart");
  Game().timeStamps.AddTimeStamp("GameStart");

  SetUpScreens();
  hasShowN2 = player && player->isGushN2 == 1 && !Replaying();
  StartTutorial();

  // The course: one piece from the scene's description, its items moved into it.
  engine::GameObject* editor = scene.Find("TerrainCurveNodesEditor");
  TerrainCurve* curve = editor ? editor->GetComponent<TerrainCurve>() : nullptr;
  if (!curve) {
    spdlog::error("play scene has no terrain description");
    return;
  }
  terrain = curve->Create();
  if (!terrain) return;
  // The items join the piece before it is cloned further down, so every copy that extends the
  // course brings its own items, fuel cans included.
  if (engine::GameObject* items = scene.Find("items")) items->SetParent(terrain.Get(), true);
  terrain->AddComponent<Terrain>();
  DoubleCoins();

  scene.time().SetTimeScale(1);
  terrainLength = TerrainCurve::PieceLength(*terrain);
  spdlog::info("terrainLength:{}", terrainLength);
  // Collected before the clone is made, so the template's cans do not enter the list.
  for (engine::GameObject* can : scene.FindAllWithTag("Fuel")) fuelCans_.emplace_back(can);
  // An untouched, inactive copy taken before driving starts. ExtendCourse copies this one rather
  // than the piece being driven, whose pickups may already be gone.
  engine::GameObject& clone = scene.Instantiate(*terrain);
  clone.SetActive(false);
  terrainClone = &clone;

  engine::Physics2D::SetGravity(scene, {0, gravity});

  int index = player ? player->carID : 0;
  // Later choices win: the profile's vehicle, then the debug test vehicle, then the one on the
  // tape. A replay must use the recorded vehicle whatever the profile has selected now.
  if (testCarID != -1 && data.isDebug) index = testCarID;
  if (Replaying()) index = tape->playback->car;
  if (index < 0 || static_cast<std::size_t>(index) >= cars.size() || !cars[static_cast<std::size_t>(index)]) {
    spdlog::error("play scene has no vehicle template for index {}", index);
    return;
  }
  const engine::GameObject& tmpl = *cars[static_cast<std::size_t>(index)];
  // These two scenes spawn at a fixed point whose x of 15 equals kRulerStartX, so the ruler starts
  // at 0 there. Other maps use the template's own placement.
  if (scene.BuildIndex() == scenes::kFirstMapScene || scene.BuildIndex() == scenes::kTutorialScene) {
    scene.Instantiate(tmpl, engine::Vec3{15, 24, 0}, 0.0f);
  } else {
    scene.Instantiate(tmpl, tmpl.transform().LocalPosition(), tmpl.transform().LocalRotation());
  }

  car = scene.Find("Body");
  if (!car) {
    spdlog::error("vehicle template has no Body");
    return;
  }
  carController = car->GetComponent<MyCarController>();
  if (!carController) {
    spdlog::error("vehicle Body has no controller");
    return;
  }
  carController->CarID = index;
  if (auto* upgrade = car->GetComponent<UpgradeCar>()) {
    // The recorded levels have to be set before Upgrade() runs, otherwise the replay would start
    // it without them.
    if (Replaying()) upgrade->fittedLevels = tape->playback->partLevels;
    upgrade->Upgrade();
  }
  StartTape(index);
  RaceGhost();
  furthestX = car->transform().Position().x;

  // Needs carController for the tank size, and must precede the record's reset: FullFuel also adds
  // 1 to racingData.fuel, and the reset keeps the starting tank from counting as a refill.
  FullFuel();
  racingData = rules::RacingData{};
  SetRecordLabels();
  fuel_factor = 1;
  ReportStart();
  // Decided once, from the coins held at the start: 400000 or more qualifies, and coins earned
  // during the run do not change it. RunRoutines reads it when the glide ends.
  tempcanBuy = player && rules::IsOfferCarLocked(Game()) && player->goldcoin > 399999;
}

void GamePlay::FullFuel() {
  if (carController) fuel = carController->fuelTime;
  racingData.fuel += 1;
}

// In a replay, or without a profile, only the run's record grows, so the results still show the
// coins while the saved total stays as it was.
void GamePlay::AddCoin(int p) {
  if (auto& pd = Game().gameData.playerData; pd && !Replaying()) pd->goldcoin += p;
  racingData.gold += p;
}

void GamePlay::AddDiamond(int p) {
  if (auto& pd = Game().gameData.playerData; pd && !Replaying()) pd->diamond += p;
  racingData.diamond += p;
}

void GamePlay::StartNitrogen() {
  if (Replaying()) return;  // the tape fires the recorded boosts itself
  if (tape) tape->BoostFired();
  FireNitrogen();
}

void GamePlay::FireNitrogen() {
  n2quence.Kill();
  if (n2Tutorial) n2Tutorial->gameObject().SetActive(false);
  if (car) menu::AudioManager::PlaySound(*this, "sounds/boost");
  if (carController) carController->StartNitrogen();
}

bool GamePlay::UseBoost() {
  auto& player = Game().gameData.playerData;
  // These refusals come before the stock check, so a press during the cooldown or a pause does not
  // open the boost offer even when no boosts are left.
  if (Replaying() || isGameOver || isPause || boostCooldown > 0 || !player) return false;
  if (player->nitrogen <= 0) {
    ShowBuyN2Panel();
    return false;
  }
  boostCooldown = kBoostCooldown;
  player->nitrogen -= 1;
  player->isGushN2 = 0;  // the boost hint is not shown again
  StartNitrogen();
  rules::svc::Analytics(Game()).Sdk().LogEvent("main_use_NITROGEN");
  return true;
}

// A run can be paused while the pause panel is missing or closed. In that case there is no panel
// to close, and time is restarted directly.
void GamePlay::TogglePause() {
  if (isGameOver) return;
  if (!isPause)
    ShowPausePanel();
  else if (pausePanel && pausePanel->IsOpen())
    pausePanel->OnResume();
  else
    OnPauseResume();
}

// Blends c[0] to c[1] over the first third of the tank and c[1] to c[2] over the rest. With r =
// 0.165, t is 0.5 and u is 0, halfway between the first two; with r = 0.66, t is 1 and u is 0.5,
// halfway between the last two. A ratio below 0 clamps to c[0], and fewer than three colours give
// white.
engine::Color GamePlay::FuelBarColor(const std::vector<engine::Color>& c, float r) {
  if (c.size() < 3) return engine::Color::White();
  const float t = std::min(1.0f, r / 0.33f);
  const float u = std::min(0.66f, std::max(0.0f, r - 0.33f)) / 0.66f;
  auto blend = [](engine::Color a, engine::Color b, float k) { return engine::Lerp(a, b, engine::Clamp01(k)); };
  return blend(c[0], blend(c[1], c[2], u), t);
}

void GamePlay::Update() {
  const float dt = time().DeltaTime();
  boostCooldown = std::max(0.0f, boostCooldown - dt);
  if (car && !isPause) {
    ExtendCourse();
    const float x = car->transform().Position().x;
    furthestX = std::max(furthestX, x);
    if (fuel > 0 && !isGameOver) BurnFuel(dt);
    // Next fuel can ahead.
    float best = std::numeric_limits<float>::max();
    // Cans destroyed since the last frame leave empty references, which must go before the loop
    // below dereferences them.
    std::erase_if(fuelCans_, [](const engine::Ref<engine::GameObject>& c) { return !c; });
    for (const auto& can : fuelCans_) {
      if (!can->ActiveInHierarchy() || !can->CompareTag("Fuel")) continue;
      const float d = can->transform().Position().x - x;
      if (d > 0) best = std::min(best, d);
    }
    // The -1 is what ShowGauges takes as the order to hide the label. A can exactly 100 units
    // ahead is still out of range.
    nextFuelDistance = best < kFuelCanRange ? best : -1;
    ShowGauges();
  }
  TutorialPrompts();
  FirstRunEvents();
  RunRoutines(dt);
}

void GamePlay::ExtendCourse() {
  if (!terrain || !terrainClone) return;
  // With terrainLength at 500, the next piece is added once the vehicle passes x = 400. At most
  // one piece is added per call.
  if (car->transform().Position().x <= terrainLength - kExtendAhead) return;
  engine::GameObject* parent = terrain->Parent();
  engine::GameObject& piece = GetScene()->Instantiate(*terrainClone, parent);
  piece.SetActive(true);
  const float L = TerrainCurve::PieceLength(piece);
  // Counted from the last piece's position plus 20 units and the new piece's length. With the last
  // piece at 0 and a length of 480, the new one lands at 500 and terrainLength becomes 980, so the
  // next is due past 880.
  const float x = terrain->transform().Position().x + 20 + L;
  piece.transform().SetPosition({x, 0, 0});
  piece.SetName("Terrain" + std::to_string(static_cast<long long>(x)) + std::to_string(static_cast<long long>(L)));
  terrainLength = x + L;
  if (const engine::GameObject* ground = piece.FindChild("Edge Collider"))
    if (const auto* mesh = ground->GetComponent<engine::MeshRenderer>(); mesh && !mesh->vertices.empty())
      spdlog::info("vertex[0]:({}, {}, {})", mesh->vertices[0].x, mesh->vertices[0].y, mesh->vertices[0].z);
  // The next extension measures from this piece, so the reference has to move on. The cans are
  // gathered only after the piece is placed, since they are sorted by world x.
  terrain = &piece;
  GatherFuelCans(piece);
}

void GamePlay::GatherFuelCans(engine::GameObject& piece) {
  std::vector<engine::GameObject*> cans;
  auto gather = [&cans](auto& self, engine::GameObject& o) -> void {
    if (o.CompareTag("Fuel")) cans.push_back(&o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) self(self, *o.Child(i));
  };
  gather(gather, piece);
  // The walk yields hierarchy order, which need not be driving order. Sorting by x lets the
  // spacing rule decide on the cans in the order the vehicle meets them.
  std::ranges::sort(cans, {}, [](const engine::GameObject* c) { return c->transform().Position().x; });
  // Raised before the loop, so the first added piece asks with 1. The starting piece is not
  // thinned out here; its cans were taken whole in GameStart.
  ++piecesAdded_;
  for (engine::GameObject* can : cans) {
    if (fuelCanSpacing_.Keep(piecesAdded_)) {
      fuelCans_.emplace_back(can);
    } else {
      can->SetActive(false);
      Destroy(*can);
    }
  }
}

// Fuel is measured in seconds: with a fuelTime of 60 and a factor of 1, a full tank lasts 60
// seconds and the warning starts below 15.
void GamePlay::BurnFuel(float dt) {
  fuel -= dt * fuel_factor;
  const float full = carController ? carController->fuelTime : 1.0f;
  fuelRatio = full > 0 ? fuel / full : 0;
  fuelColor = FuelBarColor(colors, fuelRatio);
  lowFuel = fuelRatio < kLowFuelShare;
  if (fuelTip) {
    if (lowFuel)
      fuelTip->ShowTip();
    else
      fuelTip->HideTip();
  }
  if (fuel <= 0) {
    lowFuel = false;
    if (fuelTip) fuelTip->HideTip();
    // Set already at the start of the glide, which stops further burning and refuses boosts and
    // pausing. ended_ stays false, so GameOver can still do its work when the glide runs out or
    // something else ends the run first.
    isGameOver = true;
    glideLeft_ = kFuelGlideSeconds;
  }
}

void GamePlay::ShowGauges() {
  if (fuelbar) {
    fuelbar->gameObject().transform().SetLocalScale(
        engine::Vec3{std::max(0.0f, fuelRatio), 1, 0});  // the last burn can overshoot below empty
    fuelbar->color = fuelColor;
  }
  if (const auto& player = Game().gameData.playerData) {
    // The number text keeps its latest results by value, so unchanged totals cost no formatting.
    if (goldcointext) goldcointext->text = game::FormatN0(services(), player->goldcoin);
    if (diamondtext) diamondtext->text = game::FormatN0(services(), player->diamond);
  }
  if (carController) {
    if (velocityDashboard) velocityDashboard->setValue(carController->acceleration, 17);
    if (motorDashboard) motorDashboard->setValue(std::abs(carController->motorSpeed_r), 8000);
  }
  if (fueltext) {
    const bool near = nextFuelDistance >= 0;
    fueltext->gameObject().SetActive(near);
    if (near) fueltext->text = FuelCanText();
  }
}

// Runs two countdowns in which -1 means idle. Each is put back to -1 as it fires, so its action
// happens once.
void GamePlay::RunRoutines(float dt) {
  if (glideLeft_ >= 0) {
    glideLeft_ -= dt;
    if (glideLeft_ <= 0) {
      glideLeft_ = -1;
      profile::GameData& data = Game().gameData;
      // These profile changes come before GameOver, and isFirstGame stays set through the results
      // delay until the record has been handed over.
      if (!Replaying() && data.playerData && data.playerData->isBuyCar == 1 && car &&
          car->transform().Position().x > 2000 && tempcanBuy) {
        data.playerData->isBuyCar = 0;
        data.isFirstGame = 13;
        isFirstGame = true;
        rules::svc::Analytics(Game()).LogEvent("first_game_jiesuochedied");
      }
      GameOver(EndReason::Fuel);
    }
  }
  if (resultsLeft_ >= 0) {
    resultsLeft_ -= dt;
    if (resultsLeft_ <= 0) {
      resultsLeft_ = -1;
      profile::GameData& data = Game().gameData;
      spdlog::info("isFirstGame {}", data.isFirstGame);
      const float x = car ? car->transform().Position().x : 0;
      // Applies only to a run ending strictly between x 1200 and 1570 at step 7. The step moves to
      // 8 and the flag is raised before the handover, then cleared right after it.
      if (!Replaying() && data.isFirstGame == 7 && x > 1200 && x < 1570) {
        data.isFirstGame = 8;
        isFirstGame = true;
        rules::svc::Analytics(Game()).LogEvent("first_game_podied");
      }
      HandOverResults();
      isFirstGame = false;
      resultsShown = true;
      // Game time stops only once the results are handed over; the delay leading up to them is
      // counted in game time and would never finish at scale 0.
      GetScene()->time().SetTimeScale(0);
    }
  }
}

void GamePlay::GameOver(EndReason reason) {
  lowFuel = false;
  if (fuelTip) fuelTip->HideTip();
  isGameOver = true;
  // A head hit or the stuck timer during the glide must not run the end of the run twice.
  if (ended_) return;
  ended_ = true;
  // A head hit during the glide takes over the ending with its own reason, so the pending fuel
  // ending is cancelled.
  glideLeft_ = -1;
  endReason = reason;
  if (canShowTutorAnim) {
    SetTutorOff();
    if (tutorialAnim) tutorialAnim->SetActive(false);
    gasquence.Kill();
    brkquence.Kill();
    canShowTutorAnim = false;
  }
  if (auto* input = gameObject().GetComponent<MyCarInput>()) input->SetEnabled(false);
  if (carController) carController->GasBrakeRelease();
  racingData.distance = RunDistance();
  if (Game().gameData.isDebug) spdlog::info("{}", run::RacingDataLogLine(racingData));
  if (engine::GameObject* cam = GetScene()->FindWithTag("MainCamera")) {
    if (auto* follow = cam->GetComponent<SmoothFollow2D>()) follow->isCloseup = true;
  }
  resultsLeft_ = kResultsDelay;
  // Both calls pay bonuses that are still pending, so a run that ends in mid-air keeps them. They
  // come before ReportEnd so that the record's gold already includes them.
  HideRewardText();
  HideFlipRewardText();
  ReportEnd();
}

void GamePlay::ShowReward(std::string_view label, int reward) {
  // Only a higher amount replaces the pending one, and amounts are not added up: 100, then 50,
  // then 150 leaves 150 to be paid.
  if (airtimerewardcoin >= reward) return;
  airtimerewardcoin = reward;
  if (banners) banners->ShowReward(label, reward);
}

// Paying and clearing go together, so a second call, such as the one in GameOver after a landing,
// adds 0.
void GamePlay::HideRewardText() {
  if (banners) banners->HideRewardText();
  AddCoin(airtimerewardcoin);
  airtimerewardcoin = 0;
}

void GamePlay::ShowFlipReward(std::string_view label, int reward, int times) {
  // Replaces the pending flip bonus with the full amount for the current count: a reward of 100 at
  // 3 times leaves 300, not a sum of the earlier steps.
  fliprewardcoin = reward * times;
  if (banners) banners->ShowFlipReward(label, reward, times);
}

void GamePlay::HideFlipRewardText() {
  if (banners) banners->HideFlipRewardText();
  AddCoin(fliprewardcoin);
  fliprewardcoin = 0;
}

void GamePlay::ShowRecordText(std::string_view message) {
  if (banners) banners->ShowRecordText(message);
}

void GamePlay::OnPauseOpen() {
  GetScene()->time().SetTimeScale(0);
  isPause = true;
}

void GamePlay::OnPauseResume() {
  GetScene()->time().SetTimeScale(1);
  isPause = false;
}

void GamePlay::OnApplicationPause(bool paused) {
  // Coming back to the application does not resume the run by itself; the pause stays until it is
  // ended elsewhere. Once the run is over, losing focus opens nothing.
  if (!paused || isGameOver) return;
  ShowPausePanel();
}

}  // namespace run
