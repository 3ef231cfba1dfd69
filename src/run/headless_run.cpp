#include "run/headless_run.h"

#include <spdlog/spdlog.h>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/core/component_registry.h"
#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "engine/storage/writable_folder.h"
#include "engine/tween/tween_loop.h"
#include "engine/ui/ui_system.h"
#include "profile/game_data.h"
#include "run/autopilot.h"
#include "run/game_play.h"
#include "run/my_car_controller.h"
#include "run/my_car_input.h"
#include "run/run_components.h"
#include "run/run_report.h"
#include "tables/scene_table.h"
#include "tables/table_registry.h"

namespace run {
namespace {

const char* ReasonText(GamePlay::EndReason r) {
  switch (r) {
    case GamePlay::EndReason::Fuel:
      return "fuel";
    case GamePlay::EndReason::Head:
      return "head";
    case GamePlay::EndReason::Stuck:
      return "stuck";
    case GamePlay::EndReason::None:
      break;
  }
  return "over";
}

float Tilt(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  return a > 180.0f ? a - 360.0f : a;
}

// Presses the pedals the way a player would, through the run's input component.
void Press(MyCarInput& input, int axis) {
  if (axis > 0) {
    if (input.isBrakeDown) input.BrakeUp();
    if (!input.isGasDown) input.GasDown();
  } else if (axis < 0) {
    if (input.isGasDown) input.GasUp();
    if (!input.isBrakeDown) input.BrakeDown();
  } else {
    if (input.isGasDown) input.GasUp();
    if (input.isBrakeDown) input.BrakeUp();
  }
}

}  // namespace

std::string PlaySceneResource(int buildIndex) {
  return buildIndex == scenes::kTutorialScene ? "scenes/tutorial" : "scenes/map" + std::to_string(buildIndex);
}

void PrepareRunProfile(const HeadlessOptions& o, const engine::WritableFolder& folder) {
  GameData& data = GameData::Instance();
  data.SetFolder(std::shared_ptr<const engine::WritableFolder>(&folder, [](const engine::WritableFolder*) {}));
  data.LoadData({});
  HeadlessOptions fresh = o;
  fresh.dataDir.clear();
  PrepareRunProfile(fresh);
}

void PrepareRunProfile(const HeadlessOptions& o) {
  GameData& data = GameData::Instance();
  if (!o.dataDir.empty()) {
    data.SetFolder(std::make_shared<engine::WritableFolder>(o.dataDir));
    data.LoadData({});
  }
  if (!data.playerData) data.playerData = PlayerData{};
  if (!data.settingData) data.settingData = SettingData{};
  data.playerData->carID = o.car;
  data.playerData->mapID = o.map >= 0 ? o.map : std::max(0, o.scene - 1);
}

HeadlessResult RunHeadless(const HeadlessOptions& o) {
  HeadlessResult result;
  result.car = o.car;
  result.scene = o.scene;
  engine::AssetStore assets(o.contentRoots);
  const engine::AssetStore* previousTables = Tables().Content();
  Tables().SetContent(&assets);
  PrepareRunProfile(o);

  engine::ComponentRegistry registry;
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterRenderComponents(registry);
  engine::RegisterTweenComponents(registry);
  engine::ui::RegisterUiComponents(registry);
  RegisterRunComponents(registry);
  engine::Time time;
  engine::Random random(o.seed);
  engine::Input input;  // nothing presses it but a test's frame hook
  engine::Services services;
  services.time = &time;
  services.random = &random;
  services.input = &input;
  services.assets = &assets;
  services.components = &registry;
  engine::TemplateCache templates(services);
  services.templates = &templates;

  std::unique_ptr<engine::Renderer> renderer;
  if (!o.shotTimes.empty()) {
    renderer = std::make_unique<engine::Renderer>(assets);
    engine::RenderConfig config;
    config.mode = engine::RenderMode::Offscreen;
    config.width = o.width;
    config.height = o.height;
    if (!renderer->Init(config)) {
      result.error = "renderer: " + renderer->Error();
      Tables().SetContent(previousTables);
      return result;
    }
    services.renderer = renderer.get();
  }
  {
    engine::SceneManager scenes(services);
    services.scenes = &scenes;
    std::vector<std::string> errors;
    scenes.Register(o.scene, PlaySceneResource(o.scene), [&](engine::Scene& scene) {
      engine::SceneLoader loader(scene.services());
      loader.LoadSceneResource(PlaySceneResource(o.scene), scene, &errors);
      return scene.RootCount() > 0;
    });
    engine::FrameLoop loop(time, scenes);
    RunEngine eng{scenes, loop, time, renderer.get()};
    result = DriveRun(eng, o);
    result.loadErrors.insert(result.loadErrors.begin(), errors.begin(), errors.end());
  }
  Tables().SetContent(previousTables);
  return result;
}

HeadlessResult DriveRun(RunEngine& eng, const HeadlessOptions& o) {
  HeadlessResult result;
  result.car = o.car;
  result.scene = o.scene;
  std::string error;
  std::unique_ptr<Autopilot> pilot = MakeAutopilot(o.autopilot, error);
  if (!pilot) {
    result.error = error;
    return result;
  }
  engine::SceneManager& scenes = eng.scenes;
  engine::Time& time = eng.time;
  if (scenes.ActiveIndex() != o.scene) {
    if (!scenes.LoadScene(o.scene)) {
      result.error = "no play scene " + std::to_string(o.scene);
      return result;
    }
    scenes.EndFrame();
  }
  engine::Scene* scene = scenes.ActiveScene();
  if (!scene || scene->BuildIndex() != o.scene) {
    result.error = "play scene " + std::to_string(o.scene) + " could not be built";
    return result;
  }
  if (o.onStart) o.onStart(*scene);

  constexpr float kFrame = 1.0f / engine::FrameLoop::kTargetFrameRate;
  const double start = time.GameTime();
  const double limit = o.seconds > 0 ? o.seconds : o.limitSeconds;
  std::size_t nextShot = 0;
  while (true) {
    GamePlay* play = GamePlay::Instance(*scene);
    if (play && play->car && play->carController) {
      MyCarInput* input = play->gameObject().GetComponent<MyCarInput>();
      const MyCarController& c = *play->carController;
      if (input && input->Enabled() && c.rigid) {
        AutopilotView view;
        view.time = time.GameTime() - start;
        view.grounded = c.isGrounded;
        view.tilt = Tilt(c.rigid->Rotation());
        view.angularVelocity = c.rigid->AngularVelocity();
        view.speedX = c.rigid->Velocity().x;
        const AutopilotCommand cmd = pilot->Decide(view);
        Press(*input, cmd.axis);
        if (cmd.boost) play->StartNitrogen();
      }
    }
    eng.loop.Frame(kFrame);
    ++result.frames;
    const double elapsed = time.GameTime() - start;
    if (eng.renderer && nextShot < o.shotTimes.size() && elapsed >= o.shotTimes[nextShot] - 1e-6) {
      eng.renderer->Render(scenes.Scenes());
      std::string path = o.shotPrefix;
      if (!(o.shotTimes.size() == 1 && path.size() > 4 && path.ends_with(".png"))) {
        char name[32];
        std::snprintf(name, sizeof name, "%05.1f.png", o.shotTimes[nextShot]);
        path += name;
      }
      if (eng.renderer->SaveScreenshot(path)) result.shots.push_back(path);
      ++nextShot;
    }
    if (o.onFrame) o.onFrame(*scene);
    play = GamePlay::Instance(*scene);
    if (play && play->resultsShown) {
      result.reason = ReasonText(play->endReason);
      break;
    }
    if (elapsed >= limit - 1e-9) {
      result.reason = "time";
      result.seconds = elapsed;
      // The time is up: the run ends as if the fuel were gone now, and the results hand the
      // record to the profile a few seconds later.
      if (play && !play->isGameOver) play->GameOver();
      for (int extra = 0; play && !play->HandedOver() && extra < 60 * 10; ++extra) {
        eng.loop.Frame(kFrame);
        ++result.frames;
        play = GamePlay::Instance(*scene);
      }
      break;
    }
    if (time.TimeScale() == 0 && !(play && play->isPause)) {
      result.reason = "stopped";
      break;
    }
  }
  engine::PhysicsSystem* physics = scene->FindSystem<engine::PhysicsSystem>();
  result.steps = physics ? physics->world().StepCount() : 0;
  if (result.reason != "time") result.seconds = time.GameTime() - start;
  if (GamePlay* play = GamePlay::Instance(*scene)) {
    result.racingData = play->racingData;
    result.furthestX = play->furthestX;
    result.handedOver = play->HandedOver();
  }
  if (const auto& p = GameData::Instance().playerData)
    result.profile = ProfileTotals(GameData::Instance().IsChallenge ? p->dailytask.jl_map_id : p->mapID, p->carID);
  result.ok = true;
  return result;
}

nlohmann::json ReportJson(const HeadlessResult& r) {
  const RacingData& d = r.racingData;
  nlohmann::json racing = {{"fuel", d.fuel},         {"diamond", d.diamond},   {"gold", d.gold},
                           {"flip", d.flip},         {"backflip", d.backflip}, {"neckflip", d.neckflip},
                           {"distance", d.distance}, {"jump", d.jump},         {"hitTree", d.hitTree},
                           {"hitTomb", d.hitTomb},   {"airtime", d.airtime},   {"roadreward", d.roadreward}};
  nlohmann::json j = {{"racingData", racing}, {"reason", r.reason},       {"seconds", r.seconds}, {"frames", r.frames},
                      {"steps", r.steps},     {"furthestX", r.furthestX}, {"car", r.car},         {"scene", r.scene}};
  if (!r.ok) j["error"] = r.error;
  // What the profile holds after the end-of-run update (saved with it when the run has a folder).
  j["handedOver"] = r.handedOver;
  if (!r.profile.is_null()) j["profile"] = r.profile;
  return j;
}

}  // namespace run
