/*
 * Connects UI scripts to the running engine and turns a script's outcome into an exit code.
 * RunScriptFile loads and parses the whole text, then hands the steps to a ScriptRunner, which
 * works through the host. The host resolves object paths, steps frames and passes keys,
 * screenshots and quit checks to the engine objects it holds by reference, which must outlive it.
 */
#include "engine/ui/engine_script_host.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_runtime.h"

namespace engine::ui {

GameObject* EngineScriptHost::FindPath(std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const auto slash = path.find('/');
  // "/Canvas/Panel/Close" gives the root name "Canvas" and leaves "Panel/Close" for FindChild;
  // without a slash the whole path is the root name.
  const std::string_view first = path.substr(0, slash);
  for (Scene* scene : scenes_.Scenes()) {
    for (std::size_t i = 0; i < scene->RootCount(); ++i) {
      GameObject* root = scene->Root(i);
      if (!root || root->Name() != first || root->IsDestroyPending()) continue;
      if (slash == std::string_view::npos) return root;
      // A miss does not end the search, because another root of the same name, in this scene or a
      // later one, may hold the child.
      if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

void EngineScriptHost::RunFrames(int count) {
  for (int i = 0; i < count && !QuitRequested(); ++i) {
    frame_();
    // Layout is refreshed after each frame so that the next script step sees positions matching
    // what the frame changed.
    ui_.LayoutNow();
  }
}

double EngineScriptHost::RealTime() const { return time_.RealTime(); }
UiSystem& EngineScriptHost::Ui() { return ui_.Ui(); }

bool EngineScriptHost::Key(std::string_view name, bool down) {
  // The view need not end in a null character, which SDL requires, hence the string copy.
  const SDL_Scancode sc = SDL_GetScancodeFromName(std::string(name).c_str());
  if (sc == SDL_SCANCODE_UNKNOWN) return false;
  input_.InjectKey(sc, down);
  return true;
}

bool EngineScriptHost::Screenshot(const std::string& file) { return renderer_.SaveScreenshot(file); }
bool EngineScriptHost::QuitRequested() const { return input_.QuitRequested(); }

int RunScriptFile(const std::string& path, ScriptHost& host) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "script: cannot read %s\n", path.c_str());
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  ScriptResult parse_error;
  // Parsing finishes before a runner exists, so a malformed script fails without running a single
  // step.
  auto steps = ParseScript(text.str(), parse_error, host.ExtraCommands());
  if (!steps) {
    std::fprintf(stderr, "script %s: %s\n", path.c_str(), parse_error.message.c_str());
    return 2;
  }
  ScriptRunner runner(host);
  const ScriptResult r = runner.Run(*steps);
  if (!r.ok) {
    std::fprintf(stderr, "script %s failed at %s\n", path.c_str(), r.message.c_str());
    return 1;
  }
  std::printf("script %s passed\n", path.c_str());
  return 0;
}

}  // namespace engine::ui
