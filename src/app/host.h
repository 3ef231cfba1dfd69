#pragma once
// Everything a running game owns: the engine services, wired together once, and the frame loop
// that drives them in a window or headless.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analytics/event_sink.h"
#include "app/options.h"
#include "engine/assets/asset_store.h"
#include "engine/audio/audio.h"
#include "engine/core/component_registry.h"
#include "engine/core/frame_loop.h"
#include "engine/core/frame_pacer.h"
#include "engine/core/frame_stats.h"
#include "engine/core/random.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/device.h"
#include "engine/render/renderer.h"
#include "engine/storage/preferences.h"
#include "engine/storage/writable_folder.h"
#include "engine/tween/tween.h"
#include "game/game_context.h"
#include "replay/replay_session.h"
#include "rules/services.h"
#include "run/autopilot_driver.h"

namespace app {

class PlatformLayer;
class UiLayer;
class WindowMode;

// Content roots in search order: --content-dir (or the source tree's content/), then the build
// folder's generated content (compiled tables, sounds).
std::vector<std::filesystem::path> ContentRoots(const Options& options, const char* argv0);

class Host {
 public:
  // `game`: the game context to run with (a test's own, kept after the host); without one the
  // host makes its own.
  Host(const Options& options, std::vector<std::filesystem::path> content_roots, game::GameContext* game = nullptr);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Opens SDL, the renderer (window, offscreen or none) and sound. False with Error().
  bool Start(engine::RenderMode mode);
  const std::string& Error() const { return error_; }

  // Runs frames until the window closes, the game quits or --seconds have passed. Takes the
  // screenshot of --screenshot at --at. Returns the process exit code.
  int Run();
  // Run presses the pedals of the active scene's run by this driver every frame (--autopilot).
  void DriveWith(std::unique_ptr<run::AutopilotDriver> pilot) { pilot_ = std::move(pilot); }
  // Draws only when asked (a headless run renders its screenshot frames itself), not every frame.
  void RenderOnDemand() { loop_->SetRender({}); }

  const Options& options() const { return options_; }
  engine::Services& services() { return services_; }
  game::GameContext& game() { return *game_; }
  engine::Time& time() { return time_; }
  engine::Random& random() { return random_; }
  engine::AssetStore& assets() { return assets_; }
  engine::WritableFolder& data() { return *data_; }
  engine::Preferences& preferences() { return *preferences_; }
  engine::ComponentRegistry& components() { return components_; }
  engine::TemplateCache& templates() { return *templates_; }
  engine::SceneManager& scenes() { return *scenes_; }
  engine::Renderer& renderer() { return *renderer_; }
  engine::Input& input() { return input_; }
  engine::Audio& audio() { return *audio_; }
  engine::TweenScheduler& tweens() { return *tweens_; }
  engine::Device& device() { return device_; }
  engine::Clipboard& clipboard() { return clipboard_; }
  engine::FrameLoop& loop() { return *loop_; }
  // Every analytics event of this launch, in order.
  const analytics::EventLog& events() const { return events_; }
  // The UI, the language lookup and the panel resources (src/app/ui_layer.h).
  UiLayer* ui() { return ui_.get(); }
  // The framework registry, the entry start-up and the platform bridge (src/app/platform_layer.h).
  PlatformLayer& platform() { return *platform_; }

  // Frame timing and memory of the last Run (for --bench).
  const engine::FrameStats& stats() const { return stats_; }

  // Hands the window's events to the game (focus loss pauses a run, a resize re-lays out) and the
  // rest to the input. False once the player asked to quit.
  bool PollEvents();

 private:
  // After each scene is built: a course built with errors goes back to the lobby, which says so
  // (in a window, and wherever the lobby started the run); a menu scene built with errors in a
  // window ends the game with a message (Run). Headless, Run ends on any scene built with errors.
  void OnSceneBuilt(engine::Scene& scene);
  // Tells the player why the game cannot go on (a message box over the window) and logs it.
  void ReportFatal(const std::string& message);

  Options options_;
  engine::Time time_;
  engine::Random random_;
  engine::AssetStore assets_;
  std::unique_ptr<engine::WritableFolder> data_;
  std::unique_ptr<engine::Preferences> preferences_;
  engine::ComponentRegistry components_;
  engine::Input input_;
  engine::Device device_;
  engine::Clipboard clipboard_;
  std::unique_ptr<engine::TweenScheduler> tweens_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<engine::Audio> audio_;
  std::unique_ptr<engine::TemplateCache> templates_;
  std::unique_ptr<engine::SceneManager> scenes_;
  std::unique_ptr<engine::FrameLoop> loop_;
  std::unique_ptr<UiLayer> ui_;
  std::unique_ptr<PlatformLayer> platform_;
  std::unique_ptr<WindowMode> window_mode_;
  engine::Services services_;
  std::unique_ptr<game::GameContext> own_game_;
  game::GameContext* game_ = nullptr;
  replay::ReplaySession replay_;  // the context's, unless it came with one
  rules::Services rule_services_;
  // A copy of every analytics event on its way to the platform, in order (scripts and tests).
  analytics::EventLog events_;
  bool sdl_started_ = false;
  std::string error_;
  std::string fatal_;                            // why the game cannot go on in its window (set by OnSceneBuilt)
  std::unique_ptr<run::AutopilotDriver> pilot_;  // presses the pedals of --autopilot, when given
  engine::FrameStats stats_;
  engine::FramePacer pacer_{engine::FrameLoop::kTargetFrameRate};
};

}  // namespace app
