#pragma once
// The script host of the game: the engine's steps, plus steps that name panels and scenes the
// way the game's code does, so a script survives layout changes:
//   wait-form NAME SECONDS               the panel (a component type, e.g. GameOverPanel) is shown
//                                        and its opening animation is over, within SECONDS
//   expect-form NAME / expect-no-form NAME
//   click-field COMPONENT FIELD          clicks the button held in FIELD of the first active
//                                        COMPONENT (e.g. click-field PausePanel btn_Resume)
//   expect-field-text COMPONENT FIELD TEXT
//   wait-scene N SECONDS                 scene N is active and its first frame has been drawn
//   expect-scene N                       the active scene's build index is N
//   clipboard TEXT                       puts TEXT on the clipboard, as if copied elsewhere
#include <functional>

#include "engine/ui/engine_script_host.h"

namespace engine {
class Component;
class ComponentRegistry;
}  // namespace engine

namespace app {

class GameScriptHost : public engine::ui::EngineScriptHost {
 public:
  GameScriptHost(std::function<void()> run_one_frame, engine::SceneManager& scenes, engine::Input& input,
                 engine::Renderer& renderer, const engine::Time& time, engine::ui::UiRuntime& ui,
                 const engine::ComponentRegistry& components)
      : EngineScriptHost(std::move(run_one_frame), scenes, input, renderer, time, ui),
        scenes_(scenes),
        components_(components) {}

  std::vector<engine::ui::ScriptCommand> ExtraCommands() const override;
  std::string RunExtra(const engine::ui::ScriptStep& step) override;

 private:
  // The first enabled component registered as `type` on an active object of a loaded scene.
  engine::Component* FindActive(std::string_view type) const;
  // Shown, and done opening.
  bool FormReady(std::string_view name) const;
  // The ad view the simulated platform shows while a video or interstitial plays, if one is up.
  static constexpr std::string_view kAdViewName = "VideoNode";
  engine::GameObject* ShownAdView() const;
  // The object in `field` of the first active `type`; "" with it, else why there is none.
  std::string FieldObject(const std::string& type, const std::string& field, engine::GameObject*& out) const;
  // Frames until `done` holds or `seconds` of real time have passed; false when they passed.
  bool WaitUntil(double seconds, const std::function<bool()>& done);

  engine::SceneManager& scenes_;
  const engine::ComponentRegistry& components_;
};

}  // namespace app
