#include "app/host.h"
#include "app/platform_layer.h"
#include "app/ui_layer.h"
#include "app/window_mode.h"
#include "bridge/platform_component.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/bench_file.h"
#include "app/scene_table.h"
#include "engine/physics/physics_system.h"
#include "engine/tween/tween_loop.h"
#include "localization/localized_manager.h"
#include "menu/menu_session.h"
#include "run/game_play.h"
#include "run/run_components.h"
#include "sandbox/physics_sandbox.h"

namespace app {

std::vector<std::filesystem::path> ContentRoots(const Options& options, const char* argv0) {
  std::vector<std::filesystem::path> roots;
  std::error_code ec;
  auto add = [&](const std::filesystem::path& p) {
    if (p.empty() || !std::filesystem::is_directory(p, ec)) return;
    auto canon = std::filesystem::weakly_canonical(p, ec);
    if (std::find(roots.begin(), roots.end(), canon) == roots.end()) roots.push_back(canon);
  };
  std::filesystem::path exe_dir;
  if (argv0 && std::string_view(argv0).find('/') != std::string_view::npos) {
    exe_dir = std::filesystem::absolute(argv0, ec).parent_path();
  } else if (argv0) {
    // Started through PATH: the name alone says nothing of where the binary lives.
    if (char* base = SDL_GetBasePath()) {
      exe_dir = std::filesystem::path(base);
      SDL_free(base);
    }
  }
#ifdef CRESTLINE_INSTALLED_CONTENT
  // An installed game holds all its content, authored and generated, in one tree beside its
  // binary; it never reaches back into the build or source tree it came from.
  const std::filesystem::path installed = exe_dir / CRESTLINE_INSTALLED_CONTENT;
  if (!exe_dir.empty() && std::filesystem::is_directory(installed, ec)) {
    if (!options.content_dir.empty()) add(options.content_dir);
    add(installed);
    return roots;
  }
#endif
  if (!options.content_dir.empty()) {
    add(options.content_dir);
  } else {
#ifdef CRESTLINE_CONTENT_DIR
    add(CRESTLINE_CONTENT_DIR);
#endif
    if (roots.empty()) {
      add(exe_dir / ".." / "content");
      add(exe_dir / "content");
    }
  }
  // Generated content (compiled tables, sounds) of the build folder.
#ifdef CRESTLINE_BUILD_CONTENT_DIR
  add(CRESTLINE_BUILD_CONTENT_DIR);
#endif
  add(exe_dir / "content");
  return roots;
}

Host::Host(const Options& options, std::vector<std::filesystem::path> content_roots, game::GameContext* game)
    : options_(options), assets_(std::move(content_roots)) {
  if (!game) own_game_ = std::make_unique<game::GameContext>();
  game_ = game ? game : own_game_.get();
  if (!game_->replay) game_->replay = &replay_;
  game_->replay->recordFile = options.record;
  data_ = std::make_unique<engine::WritableFolder>(options.data_dir.empty() ? engine::WritableFolder::DefaultPath()
                                                                            : std::filesystem::path(options.data_dir));
  preferences_ = std::make_unique<engine::Preferences>(*data_);
  tweens_ = std::make_unique<engine::TweenScheduler>(time_);
  renderer_ = std::make_unique<engine::Renderer>(assets_);
  audio_ = std::make_unique<engine::Audio>(assets_);
  random_.Seed(options.seed.value_or(
      options.headless ? 1 : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())));

  services_.time = &time_;
  services_.random = &random_;
  services_.assets = &assets_;
  services_.data = data_.get();
  services_.preferences = preferences_.get();
  services_.components = &components_;
  services_.renderer = renderer_.get();
  services_.input = &input_;
  services_.audio = audio_.get();
  services_.tweens = tweens_.get();
  services_.device = &device_;
  services_.clipboard = &clipboard_;
  game::Attach(services_, *game_);
  // The vibration a run asks for (when the setting is on) reaches the pads' rumble too.
  device_.SetVibrationSink([this](int milliseconds) { input_.Pads().Rumble(milliseconds); });
  input_.Bindings().FromJson(preferences_->GetString(engine::KeyBindings::kPreferenceKey));
  templates_ = std::make_unique<engine::TemplateCache>(services_);
  services_.templates = templates_.get();
  scenes_ = std::make_unique<engine::SceneManager>(services_);
  services_.scenes = scenes_.get();
  loop_ = std::make_unique<engine::FrameLoop>(time_, *scenes_);
  scenes_->AddLoadedListener([this](engine::Scene& scene) { OnSceneBuilt(scene); });

  // Component types of every module. Game modules add their Register...Components call here.
  engine::RegisterRenderComponents(components_);
  engine::RegisterTweenComponents(components_);
  engine::RegisterPhysicsComponents(components_);
  sandbox::RegisterPhysicsSandboxComponents(components_);
  run::RegisterRunComponents(components_);
  ui_ = std::make_unique<UiLayer>(*this);
  platform_ = std::make_unique<PlatformLayer>(components_, assets_, game_->framework, options.config);
  platform_->Attach(services_, data_->Path());

  // The tables come from this host's content; named moments are measured on game time; the
  // progression rules draw from the one generator and speak the current language. Panels, ads
  // and analytics join them as those arrive.
  game_->tables.SetContent(&assets_);
  game_->timeStamps.SetGameClock([this] { return time_.GameTime(); });
  rule_services_.random = &random_;
  rule_services_.localize = [this](const std::string& key) {
    return game_->localization ? game_->localization->GetContent(key) : key;
  };
  rule_services_.forms = &ui_->Menu();
  rule_services_.tips = &ui_->Menu();
  rule_services_.rewards = &ui_->Menu();
  // Analytics from the start: the first scene's profile load may already report ("first_app_open");
  // the bridge sends what came before it once it is there.
  rule_services_.analytics = &platform_->Analytics();
  events_.forward = platform_->Analytics().Sink();
  platform_->Analytics().SetSink(&events_);
  game_->services = &rule_services_;
  rules::ConnectProfileHooks(*game_);
}

Host::~Host() {
  platform_->Detach();
  // Scenes first: their objects' OnDestroy may still use the services below.
  scenes_.reset();
  platform_.reset();
  ui_.reset();
  window_mode_.reset();
  // A context that outlives the host (a test's) keeps nothing that points into it.
  game_->timeStamps.SetGameClock({});
  game_->services = nullptr;
  if (game_->replay == &replay_) game_->replay = nullptr;
  if (game_->tables.Content() == &assets_) game_->tables.SetContent(nullptr);
  if (game_->gameData.Folder() == data_.get())
    game_->gameData.SetFolder(std::shared_ptr<const engine::WritableFolder>());
  templates_.reset();
  tweens_.reset();
  audio_.reset();
  renderer_.reset();
  if (sdl_started_) {
    IMG_Quit();
    SDL_Quit();
  }
}

bool Host::Start(engine::RenderMode mode) {
  const bool window = mode == engine::RenderMode::Window;
  const Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER | (window ? SDL_INIT_VIDEO : 0);
  if (SDL_Init(systems) != 0) {
    error_ = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  sdl_started_ = true;
  IMG_Init(IMG_INIT_PNG);
  engine::RenderConfig config;
  config.mode = mode;
  config.width = options_.width;
  config.height = options_.height;
  // Pictures rasterised once are read back from the writable folder on later starts.
  renderer_->Pictures().SetCacheFolder(data_->Path() / "picture-cache");
  if (window) WindowMode::StartSize(*preferences_, options_.size_given, config.width, config.height);
  if (!renderer_->Init(config)) {
    error_ = renderer_->Error();
    return false;
  }
  if (window) {
    window_mode_ = std::make_unique<WindowMode>(*preferences_, renderer_->Window());
    window_mode_->Restore();
    // Pads are a window's: headless runs and tests feed controller events in by hand.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) spdlog::warn("no game controllers: {}", SDL_GetError());
  }
  input_.SetOutputSize(renderer_->Width(), renderer_->Height());
  audio_->Init();  // silence when there is no device

  loop_->AddAfterUpdate([this] { tweens_->Tick(); });
  loop_->SetRender([this] { renderer_->Render(scenes_->Scenes()); });
  ui_->Attach();

  RegisterScenes(*this);
  // Until the menu scene exists, a plain start drives the first map.
  const int first =
      options_.scene.value_or(assets_.Find(SceneResource(kMenuScene), {".json"}) ? kMenuScene : kFirstMapScene);
  if (!options_.scene_file.empty()) RegisterSceneFile(*this, first, options_.scene_file);
  if (!scenes_->HasScene(first)) {
    error_ = "no scene with build index " + std::to_string(first);
    return false;
  }
  scenes_->LoadScene(first);
  scenes_->EndFrame();  // the first scene is there before the first frame
  // The entry object of the first scene has registered the configuration and the bridge.
  if (std::string startup = platform_->StartupError(); !startup.empty()) {
    error_ = "start-up stopped: " + startup;
    return false;
  }
  platform_->Started();
  loop_->AddAfterUpdate([this] { platform_->Frame(); });
  rule_services_.ads = platform_->Bridge();
  return true;
}

void Host::OnSceneBuilt(engine::Scene& scene) {
  menu::MenuSession* session = game_->menu;
  const bool lobby_started_it = session && session->runRequested;
  if (session) session->runRequested = false;
  if (scenes_->ActiveBuiltCleanly()) return;
  const bool window = !options_.headless;
  if (scene.BuildIndex() == kMenuScene) {
    if (window) fatal_ = "the menu scene (" + scene.Name() + ") was built with errors";
    return;
  }
  if (!session || !(window || lobby_started_it)) return;
  if (!scenes_->LoadScene(kMenuScene)) {
    if (window) fatal_ = "the scene " + scene.Name() + " was built with errors and there is no menu scene";
    return;
  }
  spdlog::warn("the scene {} ({}) was built with errors; back to the lobby", scene.BuildIndex(), scene.Name());
  session->loadFailed = true;
}

void Host::ReportFatal(const std::string& message) {
  error_ = message;
  spdlog::critical("{}", message);
  // Without a window (a test, a display that went away) the log is all there is.
  if (SDL_Window* window = renderer_->Window()) {
    const std::string text = "The game cannot go on: " + message + ".\nThe log names the file and the field.";
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Crestline", text.c_str(), window);
  }
}

bool Host::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (window_mode_ && window_mode_->HandleEvent(e)) continue;
    // Losing focus or going to the background pauses a run that is still going.
    if ((e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ||
        e.type == SDL_APP_WILLENTERBACKGROUND) {
      if (engine::Scene* scene = scenes_->ActiveScene())
        if (run::GamePlay* play = run::GamePlay::Instance(*scene)) play->OnApplicationPause(true);
      game::SaveOnQuit(*game_);
    }
    if ((e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ||
        e.type == SDL_APP_DIDENTERFOREGROUND)
      platform_->OnResume();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      renderer_->UpdateSize();
      platform_->OnScreenResized();
      input_.SetOutputSize(renderer_->Width(), renderer_->Height());
      if (SDL_Window* w = renderer_->Window()) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0)
          input_.SetPointerScale(static_cast<float>(renderer_->Width()) / static_cast<float>(ww),
                                 static_cast<float>(renderer_->Height()) / static_cast<float>(wh));
      }
      continue;
    }
    input_.HandleEvent(e);
  }
  return !input_.QuitRequested();
}

int Host::Run() {
  const bool headless = options_.headless;
  constexpr float kFrame = 1.0f / engine::FrameLoop::kTargetFrameRate;
  // Headless runs have an end: --seconds, or the screenshot time, or five seconds.
  double seconds = options_.seconds.value_or(-1);
  if (headless && seconds < 0) seconds = options_.screenshot_at.value_or(5.0);
  const double shot_at = options_.screenshot_at.value_or(seconds > 0 ? seconds : 0);
  const std::int64_t total_frames = seconds >= 0 ? std::max<std::int64_t>(1, std::llround(seconds * 60)) : -1;
  const std::int64_t shot_frame =
      std::clamp<std::int64_t>(std::llround(shot_at * 60), 1, total_frames > 0 ? total_frames : INT64_MAX);
  bool shot_done = options_.screenshot.empty();

  auto last = std::chrono::steady_clock::now();
  const auto begin = last;
  int exit_code = 0;
  for (std::int64_t frame = 1;; ++frame) {
    if (!PollEvents()) break;
    if (!fatal_.empty()) {
      ReportFatal(fatal_);
      exit_code = 1;
      break;
    }
    if (game_->stop.Requested()) {
      spdlog::info("stopped by signal {}", game_->stop.Signal());
      exit_code = 128 + game_->stop.Signal();
      break;
    }
    float dt = kFrame;
    if (!headless) {
      const auto now = std::chrono::steady_clock::now();
      dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.25f);
      last = now;
    }
    if (frame == 2 && !options_.show_ad.empty()) platform_->AskForAd(options_.show_ad);
    if (pilot_)
      if (engine::Scene* scene = scenes_->ActiveScene()) pilot_->Steer(*scene, time_.GameTime());
    loop_->Frame(dt);
    if (headless && !scenes_->ActiveBuiltCleanly()) {
      // Nobody watches a headless run: a scene built with errors must not pass for a good one.
      spdlog::error("the scene {} was built with errors", scenes_->ActiveIndex());
      exit_code = 1;
      break;
    }
    const double game_elapsed = headless
                                    ? static_cast<double>(frame) / 60.0
                                    : std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (!shot_done && (headless ? frame >= shot_frame : game_elapsed >= shot_at)) {
      shot_done = true;
      if (!renderer_->SaveScreenshot(options_.screenshot)) {
        spdlog::error("{}", renderer_->Error());
        exit_code = 1;
      } else {
        spdlog::info("screenshot written: {}", options_.screenshot);
      }
    }
    if (!headless) {
      // The driver draws while the frame waits for its moment, then it is shown on time.
      renderer_->Flush();
      pacer_.WaitForNextFrame();
    }
    renderer_->Present();
    input_.EndFrame();
    stats_.FrameShown();
    if (headless ? (total_frames > 0 && frame >= total_frames) : (seconds >= 0 && game_elapsed >= seconds)) break;
  }
  // Quitting keeps what the player did: closing the window, and headless a stop or the end of
  // --seconds in the middle of a run alike.
  game::SaveOnQuit(*game_);
  if (headless && game_->gameData.SaveFailing()) {
    spdlog::error("the profile could not be saved in {}: this run's progress is lost", data_->Path().string());
    exit_code = 1;
  }
  if (!shot_done) {
    spdlog::error("the run ended before the screenshot time");
    exit_code = 1;
  }
  if (!options_.bench.empty() && !WriteBenchFile(options_.bench, stats_, *renderer_)) exit_code = 1;
  return exit_code;
}

}  // namespace app
