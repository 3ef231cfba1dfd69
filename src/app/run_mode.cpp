/*
 * Carries out single runs of a play scene, in a window or headless, played live or from a record.
 * WindowRun prepares a host and leaves the run to the host's own loop. The command line's
 * HeadlessRun and the RunHeadless calls for tests both end in DriveOnHost, which builds the host,
 * prepares the profile, starts it and drives the run to a result. RunReplay loads a record, puts
 * its choices into the options and joins one of the two paths. On both paths the profile is
 * prepared before the host starts.
 */
#include "app/run_mode.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/bench_file.h"
#include "app/host.h"
#include "app/scene_table.h"
#include "engine/assets/asset_store.h"
#include "engine/core/frame_stats.h"
#include "game/game_context.h"
#include "replay/run_record.h"
#include "run/headless_run.h"
#include "tables/table_registry.h"

namespace app {

// No vehicle is asked for here, because HeadlessRun falls back to vehicle 0. A script or a scene
// file rules this mode out even when the scene number fits.
bool WantsHeadlessRun(const Options& o) {
  return o.headless && o.scene && *o.scene >= kFirstMapScene && *o.scene <= kTutorialScene && o.script.empty() &&
         o.scene_file.empty();
}

// Unlike the headless test this one insists on a vehicle: WindowRun dereferences both
// options.scene and options.car without a fallback.
bool WantsWindowRun(const Options& o) {
  return !o.headless && o.scene && *o.scene >= kFirstMapScene && *o.scene <= kTutorialScene && o.car &&
         o.script.empty() && o.scene_file.empty();
}

// The return value tells failure, not presence: without --autopilot it is true and `pilot` is
// empty, so callers must still test the pointer before using it. The reset at the top drops a
// driver the caller may have left in `pilot`.
bool MakeAutopilot(const Options& options, std::unique_ptr<run::AutopilotDriver>& pilot) {
  pilot.reset();
  if (options.autopilot.empty()) return true;
  std::string error;
  pilot = run::AutopilotDriver::Make(options.autopilot, error);
  if (!pilot) std::fprintf(stderr, "crestline: --autopilot: %s\n", error.c_str());
  return pilot != nullptr;
}

int RunWindowRun(const Options& options, const char* argv0) { return WindowRun(options, argv0, nullptr); }

int WindowRun(const Options& options, const char* argv0, const replay::RunRecord* replay) {
  run::HeadlessOptions run;
  run.scene = *options.scene;
  run.car = *options.car;
  run.map = options.map.value_or(-1);
  Host host(options, ContentRoots(options, argv0));
  run::PrepareRunProfile(host.game(), run, host.data());
  // The record goes into the game context before Start, so it is already in place when the host
  // begins opening scenes.
  if (replay) host.game().replay->watchNext = *replay;
  // --autopilot drives the run (and any run started after it) as a player's pedals would.
  std::unique_ptr<run::AutopilotDriver> pilot;
  if (!MakeAutopilot(options, pilot)) return 2;
  if (!host.Start(engine::RenderMode::Window)) {
    std::fprintf(stderr, "crestline: %s\n", host.Error().c_str());
    return 1;
  }
  // The host takes over the driver here, and `pilot` is empty afterwards. Without --autopilot a
  // null driver is handed over.
  host.DriveWith(std::move(pilot));
  return host.Run();
}

namespace {

// The writable folder of a run whose profile stays in memory: it holds only the preferences the
// host reads, and goes when the run ends.
class ThrowawayFolder {
 public:
  ThrowawayFolder() {
    static std::atomic<int> counter{0};
    // The process id keeps two processes apart and the counter keeps two folders of one process
    // apart, even when they are made on different threads. Process 812 gets crestline-run-812-0
    // first and crestline-run-812-1 next.
    path_ = std::filesystem::temp_directory_path() /
            ("crestline-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~ThrowawayFolder() {
    // With an error_code, remove_all reports a file system error there instead of throwing, and an
    // exception leaving a destructor would end the program. A folder that cannot be removed simply
    // stays behind.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would hold the same path, and the first of the two to be destroyed would delete the
  // folder under the other.
  ThrowawayFolder(const ThrowawayFolder&) = delete;
  ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The one place a headless run is wired: the game's host started without a window, the profile
// prepared (kept in the host's folder when `profile_in_folder`), the play scene driven to its end.
// With a `bench_file` every frame is drawn offscreen and the frame figures are written there.
run::HeadlessResult DriveOnHost(const Options& host_options, std::vector<std::filesystem::path> content_roots,
                                const run::HeadlessOptions& run, bool profile_in_folder, game::GameContext* game,
                                const std::string& bench_file = {}) {
  Host host(host_options, std::move(content_roots), game);
  if (profile_in_folder)
    run::PrepareRunProfile(host.game(), run, host.data());
  else
    run::PrepareRunProfile(host.game(), run);
  const bool bench = !bench_file.empty();
  // Pictures are needed for screenshots and for a bench only, so a run with neither starts without
  // rendering.
  if (!host.Start(run.shotTimes.empty() && !bench ? engine::RenderMode::None : engine::RenderMode::Offscreen)) {
    run::HeadlessResult failed;
    // The vehicle and scene are filled in even though nothing was driven, so the caller can still
    // tell which run failed.
    failed.car = run.car;
    failed.scene = run.scene;
    failed.error = host.Error();
    return failed;
  }
  // A bench skips this because its figures count on every frame being drawn.
  if (!bench) host.RenderOnDemand();
  // UiLayer's constructor sets this pointer, so it can only be cleared once the host exists.
  // UiLayer's destructor compares the pointer with its own before touching it and so copes with
  // the null.
  if (run.showTextKeys) host.game().localization = nullptr;
  run::RunEngine engine{host.scenes(), host.loop(), host.time(), &host.renderer(), host.game()};
  if (!bench) return run::DriveRun(engine, run);
  engine::FrameStats stats;
  run::HeadlessOptions measured = run;
  // The caller's onFrame is wrapped, not replaced: the frame is counted first and then passed on.
  // The lambda holds `stats` and `run` by reference, and both outlive the DriveRun call below.
  measured.onFrame = [&stats, &run](engine::Scene& scene) {
    stats.FrameShown();
    if (run.onFrame) run.onFrame(scene);
  };
  run::HeadlessResult result = run::DriveRun(engine, measured);
  if (!WriteBenchFile(bench_file, stats, host.renderer())) {
    // A bench without its file counts as a failed run, even if the run itself went well. This
    // error text replaces one the run may have set.
    result.ok = false;
    result.error = "cannot write the bench file " + bench_file;
  }
  return result;
}

}  // namespace

run::HeadlessResult RunHeadless(const run::HeadlessOptions& run, game::GameContext& game) {
  std::optional<ThrowawayFolder> throwaway;
  // The optional does two jobs: it owns the temporary folder, and its being empty tells
  // DriveOnHost to keep the profile in the caller's folder. The host lives inside DriveOnHost and
  // is gone before the folder is removed at the end of this function.
  if (run.dataDir.empty()) throwaway.emplace();
  Options o;
  o.headless = true;
  o.scene = run.scene;
  o.seed = run.seed;
  o.width = run.width;
  o.height = run.height;
  o.data_dir = (throwaway ? throwaway->path() : run.dataDir).string();
  return DriveOnHost(o, run.contentRoots, run, !throwaway, &game);
}

run::HeadlessResult RunHeadless(const run::HeadlessOptions& run) {
  game::GameContext game;
  return RunHeadless(run, game);
}

int RunHeadlessRun(const Options& options, const char* argv0) { return HeadlessRun(options, argv0, nullptr); }

int RunReplay(const Options& options, const char* argv0) {
  std::string error;
  const std::optional<replay::RunRecord> record = replay::LoadRecordFile(options.replay, &error);
  if (!record) {
    std::fprintf(stderr, "crestline: --replay %s: %s\n", options.replay.c_str(), error.c_str());
    return 1;
  }
  Options o = options;
  // The record wins over --scene, --car and --map given along with --replay. The other options,
  // such as --report or --screenshot, stay as given.
  o.scene = record->scene;
  o.car = record->car;
  o.map = record->map;
  // The pointer refers to the local `record`. That holds because both calls return only when the
  // run is over.
  return o.headless ? HeadlessRun(o, argv0, &*record) : WindowRun(o, argv0, &*record);
}

// Fills the run's settings from the options, drives it, writes the report and turns the outcome
// into an exit code. The checks after the run are ordered and the first that applies decides:
// failed run, unwritable report, replay that ended differently, signal, unsaved profile, missing
// screenshot. The scene must be set, as it is read without a fallback.
int HeadlessRun(const Options& options, const char* argv0, const replay::RunRecord* replay) {
  run::HeadlessOptions run;
  if (replay) run.replay = *replay;
  run.scene = *options.scene;
  run.car = options.car.value_or(0);
  run.map = options.map.value_or(-1);
  run.seconds = options.seconds.value_or(0);
  run.seed = options.seed.value_or(1);
  run.autopilot = options.autopilot.empty() ? "balance" : options.autopilot;
  if (!options.screenshot.empty()) {
    // The picture is taken at the time asked for, else at the run's time limit, else after 5
    // seconds. With a limit of 12 and no time given that is 12.
    run.shotTimes = {options.screenshot_at.value_or(run.seconds > 0 ? run.seconds : 5.0)};
    run.shotPrefix = options.screenshot;
  }

  Options o = options;
  // The host must use the seed the run uses, including the 1 that stands in when none was given.
  o.seed = run.seed;
  o.seconds.reset();  // the run decides when it ends
  game::GameContext game;
  game.stop.FollowSignals();
  const run::HeadlessResult result = DriveOnHost(o, ContentRoots(o, argv0), run, true, &game, options.bench);
  if (!result.ok) {
    std::fprintf(stderr, "crestline: %s\n", result.error.c_str());
    return 1;
  }
  const nlohmann::json report = run::ReportJson(result);
  if (!options.report.empty()) {
    std::ofstream out(options.report, std::ios::binary | std::ios::trunc);
    out << report.dump(1) << "\n";
    // A stream that failed to open ignores the write and still tests false here, so this one check
    // covers the open as well.
    if (!out) {
      std::fprintf(stderr, "crestline: cannot write the report %s\n", options.report.c_str());
      return 1;
    }
  }
  std::printf("run: scene %d vehicle %d ended by %s after %.1f s, %.0f m, x %.1f\n", result.scene, result.car,
              result.reason.c_str(), result.seconds, result.racingData.distance, result.furthestX);
  // A run the time limit ended is recorded as "over" (no end of its own).
  const bool sameEnd =
      !replay || result.reason == replay->reason || (replay->reason == "over" && result.reason == "time");
  // Distance is compared exactly, without a tolerance, so a replay off by a fraction of a metre
  // fails. The messages round to whole metres, so the two distances can look equal in the output
  // and still differ.
  if (replay &&
      (result.racingData.distance != replay->distance || result.racingData.gold != replay->gold || !sameEnd)) {
    std::fprintf(stderr, "crestline: the replay ended differently from the recorded run (%s, %.0f m, %d coins)\n",
                 replay->reason.c_str(), replay->distance, replay->gold);
    return 1;
  }
  if (result.reason == "signal") {
    std::fprintf(stderr, "crestline: stopped by signal %d\n", result.stopSignal);
    // This follows the shell convention for a process ended by a signal: SIGINT, number 2, gives
    // 130 and SIGTERM, number 15, gives 143. The report is written by then, so a stopped run still
    // leaves one.
    return 128 + result.stopSignal;
  }
  if (result.saveFailed) {
    std::fprintf(stderr, "crestline: the profile could not be saved in %s: this run's progress is lost\n",
                 options.data_dir.empty() ? "the data folder" : options.data_dir.c_str());
    return 1;
  }
  if (!options.screenshot.empty() && result.shots.empty()) {
    std::fprintf(stderr, "crestline: the run ended before the screenshot time\n");
    return 1;
  }
  return 0;
}

}  // namespace app
