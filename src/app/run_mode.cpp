#include "app/run_mode.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/host.h"
#include "app/scene_table.h"
#include "run/headless_run.h"
#include "tables/table_registry.h"

namespace app {

bool WantsHeadlessRun(const Options& o) {
  return o.headless && o.scene && *o.scene >= kFirstMapScene && *o.scene <= kTutorialScene && o.script.empty() &&
         o.scene_file.empty();
}

bool WantsWindowRun(const Options& o) {
  return !o.headless && o.scene && *o.scene >= kFirstMapScene && *o.scene <= kTutorialScene && o.car &&
         o.script.empty() && o.scene_file.empty();
}

int RunWindowRun(const Options& options, const char* argv0) {
  run::HeadlessOptions run;
  run.scene = *options.scene;
  run.car = *options.car;
  run.map = options.map.value_or(-1);
  Host host(options, ContentRoots(options, argv0));
  if (!Tables().Content()) Tables().SetContent(&host.assets());
  run::PrepareRunProfile(run, host.data());
  if (!host.Start(engine::RenderMode::Window)) {
    std::fprintf(stderr, "crestline: %s\n", host.Error().c_str());
    return 1;
  }
  return host.Run();
}

int RunHeadlessRun(const Options& options, const char* argv0) {
  run::HeadlessOptions run;
  run.scene = *options.scene;
  run.car = options.car.value_or(0);
  run.map = options.map.value_or(-1);
  run.seconds = options.seconds.value_or(0);
  run.seed = options.seed.value_or(1);
  run.autopilot = options.autopilot.empty() ? "balance" : options.autopilot;
  if (!options.screenshot.empty()) {
    run.shotTimes = {options.screenshot_at.value_or(run.seconds > 0 ? run.seconds : 5.0)};
    run.shotPrefix = options.screenshot;
  }

  Options o = options;
  o.seed = run.seed;
  o.seconds.reset();  // the run decides when it ends
  Host host(o, ContentRoots(o, argv0));
  if (!Tables().Content()) Tables().SetContent(&host.assets());
  run::PrepareRunProfile(run, host.data());
  if (!host.Start(options.screenshot.empty() ? engine::RenderMode::None : engine::RenderMode::Offscreen)) {
    std::fprintf(stderr, "crestline: %s\n", host.Error().c_str());
    return 1;
  }
  run::RunEngine engine{host.scenes(), host.loop(), host.time(), &host.renderer()};
  const run::HeadlessResult result = run::DriveRun(engine, run);
  if (!result.ok) {
    std::fprintf(stderr, "crestline: %s\n", result.error.c_str());
    return 1;
  }
  const nlohmann::json report = run::ReportJson(result);
  if (!options.report.empty()) {
    std::ofstream out(options.report, std::ios::binary | std::ios::trunc);
    out << report.dump(1) << "\n";
    if (!out) {
      std::fprintf(stderr, "crestline: cannot write the report %s\n", options.report.c_str());
      return 1;
    }
  }
  std::printf("run: scene %d vehicle %d ended by %s after %.1f s, %.0f m, x %.1f\n", result.scene, result.car,
              result.reason.c_str(), result.seconds, result.racingData.distance, result.furthestX);
  if (!options.screenshot.empty() && result.shots.empty()) {
    std::fprintf(stderr, "crestline: the run ended before the screenshot time\n");
    return 1;
  }
  return 0;
}

}  // namespace app
