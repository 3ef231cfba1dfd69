#include "app/ui_modes.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/game_script_host.h"
#include "app/host.h"
#include "app/run_mode.h"
#include "app/scene_table.h"
#include "app/ui_layer.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/engine_script_host.h"
#include "localization/lang_sheet.h"
#include "run/autopilot_driver.h"
#include "run/headless_run.h"

namespace app {

int RunScript(const Options& options, const char* argv0, analytics::EventLog* events) {
  Host host(options, ContentRoots(options, argv0));
  // --scene N --car I: the script starts in that run, with that vehicle chosen.
  if (options.scene && *options.scene >= kFirstMapScene && *options.scene <= kTutorialScene && options.car) {
    run::HeadlessOptions run;
    run.scene = *options.scene;
    run.car = *options.car;
    run.map = options.map.value_or(-1);
    run::PrepareRunProfile(host.game(), run, host.data());
  }
  // --autopilot drives every run the script reaches, the first and those the menus start.
  std::unique_ptr<run::AutopilotDriver> pilot;
  if (!MakeAutopilot(options, pilot)) return 2;
  // Offscreen when headless, so screenshot steps have a picture to write.
  if (!host.Start(options.headless ? engine::RenderMode::Offscreen : engine::RenderMode::Window)) {
    std::fprintf(stderr, "crestline: %s\n", host.Error().c_str());
    return 1;
  }
  UiLayer* ui = host.ui();
  if (!ui) {
    std::fprintf(stderr, "crestline: no UI in this build\n");
    return 1;
  }
  // Every frame is 1/60 s of game and real time, in a window too, so a script plays the same
  // everywhere; the window only waits to show it at that pace.
  constexpr float kFrame = 1.0f / engine::FrameLoop::kTargetFrameRate;
  auto frame = [&] {
    const auto start = std::chrono::steady_clock::now();
    host.PollEvents();  // as the game's own loop: focus loss pauses a run, a resize re-lays out
    if (pilot)
      if (engine::Scene* scene = host.scenes().ActiveScene()) pilot->Steer(*scene, host.time().GameTime());
    host.loop().Frame(kFrame);
    host.renderer().Present();
    host.input().EndFrame();
    if (!options.headless) {
      const auto spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (spent < kFrame) SDL_Delay(static_cast<Uint32>((kFrame - spent) * 1000));
    }
  };
  frame();  // the first scene wakes up and lays out before the first step
  GameScriptHost script_host(frame, host.scenes(), host.input(), host.renderer(), host.time(), ui->Runtime(),
                             host.components());
  const int code = engine::ui::RunScriptFile(options.script, script_host);
  if (events) {
    *events = host.events();
    events->forward = nullptr;
  }
  return code;
}

int RunLangSheet(const Options& options, const char* argv0) {
  Options o = options;
  o.headless = true;
  Host host(o, ContentRoots(o, argv0));
  UiLayer* ui = host.ui();
  if (!ui) {
    std::fprintf(stderr, "crestline: no UI in this build\n");
    return 1;
  }
  if (!localization::WriteLanguageSheet(options.lang_sheet, ui->Localization(), ui->Runtime().Text())) {
    std::fprintf(stderr, "crestline: cannot write %s\n", options.lang_sheet.c_str());
    return 1;
  }
  std::printf("language sheet written: %s\n", options.lang_sheet.c_str());
  return 0;
}

}  // namespace app
