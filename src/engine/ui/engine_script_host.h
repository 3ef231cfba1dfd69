#pragma once
// Runs a UI script against the live game: the app hands in how it runs one frame, and the
// engine pieces the steps reach (scenes for paths, input for keys, the renderer for shots).
#include <functional>
#include <string>

#include "engine/ui/ui_script.h"

namespace engine {
class SceneManager;
class Input;
class Renderer;
class Time;
}  // namespace engine

namespace engine::ui {

class UiRuntime;

class EngineScriptHost : public ScriptHost {
 public:
  EngineScriptHost(std::function<void()> run_one_frame, SceneManager& scenes, Input& input, Renderer& renderer,
                   const Time& time, UiRuntime& ui)
      : frame_(std::move(run_one_frame)), scenes_(scenes), input_(input), renderer_(renderer), time_(time), ui_(ui) {}

  GameObject* FindPath(std::string_view path) override;
  void RunFrames(int count) override;
  double RealTime() const override;
  UiSystem& Ui() override;
  bool Key(std::string_view name, bool down) override;
  bool Screenshot(const std::string& file) override;
  bool QuitRequested() const override;

 private:
  std::function<void()> frame_;
  SceneManager& scenes_;
  Input& input_;
  Renderer& renderer_;
  const Time& time_;
  UiRuntime& ui_;
};

// Reads and runs the script file; prints the failure (or "script passed") and returns the
// process exit code: 0 when every step held, 1 on a failed step, 2 when the file cannot be read
// or parsed.
int RunScriptFile(const std::string& path, ScriptHost& host);

}  // namespace engine::ui
