#pragma once
// One run of a play scene with no window, as fast as the machine allows: the pedals are pressed
// by an autopilot, the run ends by fuel, stuck, head or the time limit, and the outcome is
// reported as JSON.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "replay/run_record.h"
#include "rules/racing_data.h"

namespace engine {
class Scene;
class SceneManager;
class FrameLoop;
class Time;
class Renderer;
class WritableFolder;
struct Services;
}  // namespace engine
namespace game {
class GameContext;
}

namespace run {

struct HeadlessOptions {
  int scene = 1;              // build index: map id k, or 16 for the tutorial course
  int car = 0;                // vehicle index
  int map = -1;               // map index for the record labels; scene - 1 by default
  double seconds = 0;         // stop after this much game time (0: until the run ends)
  double limitSeconds = 900;  // safety limit when `seconds` is 0
  std::uint64_t seed = 1;
  std::string autopilot = "balance";
  // Plays this record back instead of driving (scene, car and map should be the record's).
  std::optional<replay::RunRecord> replay;
  std::vector<std::filesystem::path> contentRoots;  // resource roots (source content, built content)
  std::filesystem::path dataDir;                    // profile folder; empty = a fresh profile in memory
  // Screenshots of the run: PNG files `shotPrefix` + seconds + ".png" at these game times,
  // drawn by the software renderer at width x height.
  std::vector<double> shotTimes;
  std::string shotPrefix;
  int width = 1280, height = 720;
  // Texts as their keys, untranslated (the scenario tests compare banners with the keys).
  bool showTextKeys = false;
  // The real length of frame `n` (from 0), as a window's frames vary; a steady 1/60 s when unset.
  std::function<float(std::int64_t n)> frameSeconds;
  // Called after every frame (tests and screenshots look at the scene here).
  std::function<void(engine::Scene&)> onFrame;
  // Called once the scene is built, before the first frame.
  std::function<void(engine::Scene&)> onStart;
};

struct HeadlessResult {
  bool ok = false;
  std::string error;
  rules::RacingData racingData;
  std::string reason;  // "fuel", "stuck", "head", "time"; "stopped", or "signal" (the context's stop)
  int stopSignal = 0;  // the signal of a "signal" end
  double seconds = 0;  // simulated game seconds
  std::int64_t frames = 0;
  std::uint64_t steps = 0;
  float furthestX = 0;
  int car = 0;
  int scene = 0;
  std::vector<std::string> loadErrors;
  std::vector<std::string> shots;  // files written
  bool handedOver = false;         // the record reached the progression update
  bool saveFailed = false;         // the last profile save failed (the data folder cannot be written)
  nlohmann::json profile;          // the profile's totals after the run (run_report.h)
};

// The engine pieces a run is driven through (the game's host, src/app). The play scene
// `options.scene` must be registered with `scenes`.
struct RunEngine {
  engine::SceneManager& scenes;
  engine::FrameLoop& loop;
  engine::Time& time;
  engine::Renderer* renderer = nullptr;  // for screenshots
  game::GameContext& game;               // the profile the run hands its record to
};

// Opens the play scene (unless it is already the active one) and drives it to its end.
HeadlessResult DriveRun(RunEngine& engine, const HeadlessOptions& options);
// Loads the context's profile from `dataDir` (a fresh one when empty or absent) and selects the
// vehicle and map.
void PrepareRunProfile(game::GameContext& ctx, const HeadlessOptions& options);
// The same with the profile in an already open folder (the game host's data folder).
void PrepareRunProfile(game::GameContext& ctx, const HeadlessOptions& options, const engine::WritableFolder& folder);
nlohmann::json ReportJson(const HeadlessResult& result);

}  // namespace run
