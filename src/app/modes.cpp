/*
 * Chooses what one command line makes the binary do, and holds two of the choices itself: the game
 * run and the content check. RunFirstMode settles the audio driver, checks the run choice against
 * the content, then walks kModes from the top and returns the exit code of the first entry that
 * accepts the options. Here 2 means a command line that cannot be served, 1 a failed start or
 * content problems. RunGame and RunCheckContent each build their own Host, so nothing passes
 * between modes but the options and argv0.
 */
#include "app/modes.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/host.h"
#include "app/run_choice.h"
#include "app/run_mode.h"
#include "app/scene_table.h"
#include "app/ui_modes.h"
#include "content_checks/all_checks.h"
#include "engine/assets/asset_store.h"
#include "engine/core/scene.h"
#include "localization/key_check.h"
#include "localization/language_source.h"

namespace app {

namespace {

// The order is the priority: with both --check-content and --replay given, the content check runs
// and the replay does not. "game" accepts everything, so it has to stay last; an entry below it
// would never be reached.
const Mode kModes[] = {
    {"check-content", [](const Options& o) { return o.check_content; }, RunCheckContent},
    {"lang-sheet", [](const Options& o) { return !o.lang_sheet.empty(); }, RunLangSheet},
    {"script", [](const Options& o) { return !o.script.empty(); },
     [](const Options& o, const char* a) { return RunScript(o, a); }},
    {"replay", [](const Options& o) { return !o.replay.empty(); }, RunReplay},
    {"run", WantsHeadlessRun, RunHeadlessRun},
    {"window run", WantsWindowRun, RunWindowRun},
    {"game", [](const Options&) { return true; }, RunGame},
};

// Modes that open no window: the content check and the language sheet always, the rest with
// --headless.
bool IsHeadless(const Options& o) { return o.headless || o.check_content || !o.lang_sheet.empty(); }

}  // namespace

int RunFirstMode(const Options& options, const char* argv0) {
  // Without a window there is nobody to hear the game, and machines without a sound card print a
  // page of ALSA noise at start-up. A driver the user chose stays.
  if (IsHeadless(options)) setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
  // Lets CheckRunChoice look at the content before any Host exists, so a bad choice ends with a
  // message and no start-up work.
  const engine::AssetStore content(ContentRoots(options, argv0));
  if (const std::string problem = CheckRunChoice(options, content); !problem.empty()) {
    std::fprintf(stderr, "crestline: %s\n", problem.c_str());
    return 2;
  }
  for (const Mode& m : kModes) {
    if (!m.wants(options)) continue;
    // Tested only once the mode is known, since the winner decides whether a report gets written.
    // The comparison is by function address, so these two must stand in the table directly;
    // wrapped in a lambda they would no longer match.
    if (!options.report.empty() && m.run != RunHeadlessRun && m.run != RunReplay) {
      std::fprintf(stderr, "crestline: --report is written by a headless run only (--headless --scene N)\n");
      return 2;
    }
    return m.run(options, argv0);
  }
  return 2;
}

int RunGame(const Options& options, const char* argv0) {
  Host host(options, ContentRoots(options, argv0));
  if (options.headless) host.game().stop.FollowSignals();  // a window hears them as a quit request
  const bool offscreen = !options.screenshot.empty() || !options.bench.empty();
  // Without --headless a window opens even when a screenshot is asked for. A headless run renders
  // only if something needs the frames: --headless --seconds 5 gives None, and adding --bench
  // out.json gives Offscreen.
  const engine::RenderMode mode = !options.headless ? engine::RenderMode::Window
                                  : offscreen       ? engine::RenderMode::Offscreen
                                                    : engine::RenderMode::None;
  if (!host.Start(mode)) {
    std::fprintf(stderr, "crestline: %s\n", host.Error().c_str());
    return 1;
  }
  return host.Run();
}

int RunCheckContent(const Options& options, const char* argv0) {
  // The caller's options are const, so a copy carries the forced headless flag.
  Options o = options;
  o.headless = true;
  Host host(o, ContentRoots(o, argv0));
  int problems = 0;
  int checked = 0;
  // Both ends are included. An index without a JSON file is skipped and is not a problem, so the
  // printed scene count can be smaller than the range.
  for (int i = kMenuScene; i <= kTutorialScene; ++i) {
    const std::string resource = SceneResource(i);
    if (!host.assets().Find(resource, {".json"})) continue;
    engine::Scene scene(resource, host.services());
    engine::SceneLoader loader(host.services());
    std::vector<std::string> errors;
    loader.LoadSceneResource(resource, scene, &errors);
    ++checked;
    for (const auto& e : errors) std::fprintf(stderr, "%s: %s\n", resource.c_str(), e.c_str());
    problems += static_cast<int>(errors.size());
  }
  {
    engine::Scene scene("engine test", host.services());
    engine::SceneLoader loader(host.services());
    std::vector<std::string> errors;
    loader.LoadSceneResource(kEngineTestScene, scene, &errors);
    ++checked;
    for (const auto& e : errors) std::fprintf(stderr, "%s: %s\n", kEngineTestScene, e.c_str());
    problems += static_cast<int>(errors.size());
  }
  {
    // Table bounds and the templates every vehicle and map row needs.
    std::ostringstream report;
    // The report is plain text and each line counts as one problem, so a message spread over two
    // lines would add 2.
    RunContentCheck(host.assets(), report);
    std::istringstream lines(report.str());
    for (std::string line; std::getline(lines, line);) {
      std::fprintf(stderr, "%s\n", line.c_str());
      ++problems;
    }
  }
  {
    // Every key the program or a placed label shows has a full row in the language table.
    std::ostringstream report;
    std::vector<std::string> keys = localization::ProgramKeys();
    for (const auto& root : host.assets().Roots())
      for (auto& k : localization::LabelKeys(root)) keys.push_back(std::move(k));
    localization::CheckKeys(keys, localization::LoadLanguageRows(host.game().tables), report);
    std::istringstream lines(report.str());
    for (std::string line; std::getline(lines, line);) {
      std::fprintf(stderr, "%s\n", line.c_str());
      ++problems;
    }
  }
  std::printf("checked %d scenes: %d problems\n", checked, problems);
  return problems == 0 ? 0 : 1;
}

}  // namespace app
