#include "run/headless_run.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/frame_loop.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "engine/storage/writable_folder.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "replay/replay_session.h"
#include "run/autopilot_driver.h"
#include "run/buy_n2_panel.h"
#include "run/game_play.h"
#include "run/my_car_controller.h"
#include "run/my_car_input.h"
#include "run/run_report.h"

namespace run {

void PrepareRunProfile(game::GameContext& ctx, const HeadlessOptions& o, const engine::WritableFolder& folder) {
  profile::GameData& data = ctx.gameData;
  data.SetFolder(std::shared_ptr<const engine::WritableFolder>(&folder, [](const engine::WritableFolder*) {}));
  data.LoadData({});
  HeadlessOptions fresh = o;
  fresh.dataDir.clear();
  PrepareRunProfile(ctx, fresh);
}

void PrepareRunProfile(game::GameContext& ctx, const HeadlessOptions& o) {
  profile::GameData& data = ctx.gameData;
  if (!o.dataDir.empty()) {
    data.SetFolder(std::make_shared<engine::WritableFolder>(o.dataDir));
    data.LoadData({});
  }
  if (!data.playerData) data.playerData = profile::PlayerData{};
  if (!data.settingData) data.settingData = profile::SettingData{};
  data.playerData->carID = o.car;
  data.playerData->mapID = o.map >= 0 ? o.map : std::max(0, o.scene - 1);
}

namespace {

// The play scene `o.scene`, opened unless it is already the active one; nullptr with `error`.
engine::Scene* OpenPlayScene(RunEngine& eng, const HeadlessOptions& o, std::string& error) {
  // A replay's scene is built anew: the tape takes its record when the scene wakes, before the
  // first frame, and the host may have built the scene before the record was handed over.
  if (eng.scenes.ActiveIndex() != o.scene || o.replay) {
    if (!eng.scenes.LoadScene(o.scene)) {
      error = "no play scene " + std::to_string(o.scene);
      return nullptr;
    }
    eng.scenes.EndFrame();
  }
  engine::Scene* scene = eng.scenes.ActiveScene();
  if (!scene || scene->BuildIndex() != o.scene) {
    error = "play scene " + std::to_string(o.scene) + " could not be built";
    return nullptr;
  }
  if (!eng.scenes.ActiveBuiltCleanly()) {
    error = "play scene " + std::to_string(o.scene) + " (" + scene->Name() + ") was built with errors (see the log)";
    return nullptr;
  }
  return scene;
}

// The file of screenshot `index`: the prefix itself for a single "*.png" shot, else the prefix
// followed by the game time ("012.5.png").
std::string ShotPath(const HeadlessOptions& o, std::size_t index) {
  std::string path = o.shotPrefix;
  if (o.shotTimes.size() == 1 && path.size() > 4 && path.ends_with(".png")) return path;
  char name[32];
  std::snprintf(name, sizeof name, "%05.1f.png", o.shotTimes[index]);
  return path + name;
}

// Writes the next screenshot once its time has come.
void TakeDueShot(RunEngine& eng, const HeadlessOptions& o, double elapsed, std::size_t& nextShot,
                 HeadlessResult& result) {
  if (!eng.renderer || nextShot >= o.shotTimes.size() || elapsed < o.shotTimes[nextShot] - 1e-6) return;
  eng.renderer->Render(eng.scenes.Scenes());
  const std::string path = ShotPath(o, nextShot);
  if (eng.renderer->SaveScreenshot(path)) result.shots.push_back(path);
  ++nextShot;
}

// The time is up: the run ends as if the fuel were gone now, and the results hand the record to
// the profile a few seconds later.
void EndAtTimeLimit(RunEngine& eng, engine::Scene& scene, HeadlessResult& result) {
  constexpr float kFrame = 1.0f / engine::FrameLoop::kTargetFrameRate;
  constexpr int kHandOverFrames = 60 * 10;
  GamePlay* play = GamePlay::Instance(scene);
  if (play && !play->isGameOver) play->GameOver();
  for (int extra = 0; play && !play->HandedOver() && extra < kHandOverFrames; ++extra) {
    eng.loop.Frame(kFrame);
    ++result.frames;
    play = GamePlay::Instance(scene);
  }
}

// Past the time limit, frames of standing time this long end a run that nobody can go on with.
constexpr double kStandStillSeconds = 60;

// Frames until the run ends by itself, the time limit passes or the game stops; sets the reason.
void DriveToEnd(RunEngine& eng, engine::Scene& scene, AutopilotDriver& pilot, const HeadlessOptions& o, double start,
                HeadlessResult& result) {
  constexpr float kFrame = 1.0f / engine::FrameLoop::kTargetFrameRate;
  const double limit = o.seconds > 0 ? o.seconds : o.limitSeconds;
  std::size_t nextShot = 0;
  while (true) {
    if (eng.game.stop.Requested()) {
      result.reason = "signal";
      result.stopSignal = eng.game.stop.Signal();
      return;
    }
    pilot.Steer(scene, eng.time.GameTime());
    eng.loop.Frame(o.frameSeconds ? o.frameSeconds(result.frames) : kFrame);
    ++result.frames;
    const double elapsed = eng.time.GameTime() - start;
    TakeDueShot(eng, o, elapsed, nextShot, result);
    if (o.onFrame) o.onFrame(scene);
    GamePlay* play = GamePlay::Instance(scene);
    if (play && play->resultsShown) {
      result.reason = GamePlay::ReasonName(play->endReason);
      return;
    }
    if (elapsed >= limit - 1e-9) {
      result.reason = "time";
      result.seconds = elapsed;
      EndAtTimeLimit(eng, scene, result);
      return;
    }
    // Frames while time stands still (a panel open with nobody to close it) end the run too.
    if (result.frames > static_cast<std::int64_t>((limit + kStandStillSeconds) * 60)) {
      result.reason = "stopped";
      return;
    }
    if (eng.time.TimeScale() == 0 && !(play && (play->isPause || (play->buyN2Panel && play->buyN2Panel->IsOpen())))) {
      result.reason = "stopped";
      return;
    }
  }
}

// What the run left behind: steps, seconds, the record and the profile's totals.
void CollectOutcome(game::GameContext& ctx, engine::Scene& scene, double runSeconds, HeadlessResult& result) {
  engine::PhysicsSystem* physics = scene.FindSystem<engine::PhysicsSystem>();
  result.steps = physics ? physics->world().StepCount() : 0;
  if (result.reason != "time") result.seconds = runSeconds;
  if (GamePlay* play = GamePlay::Instance(scene)) {
    result.racingData = play->racingData;
    result.furthestX = play->furthestX;
    result.handedOver = play->HandedOver();
  }
  result.saveFailed = ctx.gameData.SaveFailing();
  if (const auto& p = ctx.gameData.playerData)
    result.profile = ProfileTotals(ctx, ctx.gameData.IsChallenge ? p->dailytask.jl_map_id : p->mapID, p->carID);
}

}  // namespace

HeadlessResult DriveRun(RunEngine& eng, const HeadlessOptions& o) {
  HeadlessResult result;
  result.car = o.car;
  result.scene = o.scene;
  std::unique_ptr<AutopilotDriver> pilot = AutopilotDriver::Make(o.autopilot, result.error);
  if (!pilot) return result;
  if (o.replay) {
    if (!eng.game.replay) {
      result.error = "the game has no replay session to play the record in";
      return result;
    }
    eng.game.replay->watchNext = *o.replay;
  }
  engine::Scene* scene = OpenPlayScene(eng, o, result.error);
  if (!scene) return result;
  if (o.onStart) o.onStart(*scene);
  const double start = eng.time.GameTime();
  DriveToEnd(eng, *scene, *pilot, o, start, result);
  // A run that ends without handing its record over (stopped by a signal, out of time before the
  // results came, frozen) leaves the profile as a window quit leaves it: saved as it stands.
  if (GamePlay* play = GamePlay::Instance(*scene); !play || !play->HandedOver()) game::SaveOnQuit(eng.game);
  CollectOutcome(eng.game, *scene, eng.time.GameTime() - start, result);
  result.ok = true;
  return result;
}

nlohmann::json ReportJson(const HeadlessResult& r) {
  const rules::RacingData& d = r.racingData;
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
