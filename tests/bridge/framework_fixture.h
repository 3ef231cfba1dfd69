/*
 * Builds a private engine and framework for each test, so no state passes from one test to the
 * next. The constructor registers the component types, fills the services and points the registry
 * at the scene manager and event pool. A test then loads a scene from JSON, runs frames if it
 * needs them, and reads the outcome from the registry through Bridge and StartupError.
 */
#pragma once
// A game context of its own for bridge tests: the engine services a scene needs, the framework
// registry, and a first scene built from JSON (by default the shipped framework root and a camera).
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bridge/platform_component.h"
#include "bridge/register_bridge.h"
#include "bridge/simulated_platform.h"
#include "engine/assets/asset_store.h"
#include "engine/core/component_registry.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/storage/writable_folder.h"
#include "engine/ui/ui_system.h"
#include "framework/event_pool.h"
#include "framework/game_entry.h"
#include "framework/game_entry_base.h"
#include "framework/qb_config_component.h"
#include "support/scratch_dir.h"

inline nlohmann::json FrameworkRoot() { return {{"name", "QBFramework"}, {"template", "framework/QBFramework"}}; }
inline nlohmann::json MainCamera() {
  // The explicit array() makes "components" a list; the braces inside it form its single object,
  // {"type": "Camera"}.
  return {{"name", "Main Camera"}, {"components", nlohmann::json::array({{{"type", "Camera"}}})}};
}

// Members are built in this order and destroyed in reverse, so dataDir must stay above data, which
// is made from its path.
struct FrameworkFixture {
  engine::ComponentRegistry components;
  engine::AssetStore assets{{std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content"}};
  engine::Time time;
  test_support::ScratchDir dataDir{"framework"};
  engine::WritableFolder data{dataDir.path()};
  QB::EventPool events;
  QB::GameEntryBase registry;
  engine::Services services;
  std::unique_ptr<engine::TemplateCache> templates;
  std::unique_ptr<engine::SceneManager> scenes;
  std::unique_ptr<engine::FrameLoop> loop;

  // The services are filled in steps: the template cache is built from the first four, and the
  // scene manager once the cache is among them. Keep that order when adding a service.
  FrameworkFixture() {
    engine::RegisterRenderComponents(components);
    engine::ui::RegisterUiComponents(components);
    QB::RegisterFrameworkComponents(components, registry);
    services.time = &time;
    services.assets = &assets;
    services.data = &data;
    services.components = &components;
    templates = std::make_unique<engine::TemplateCache>(services);
    services.templates = templates.get();
    scenes = std::make_unique<engine::SceneManager>(services);
    services.scenes = scenes.get();
    loop = std::make_unique<engine::FrameLoop>(time, *scenes);
    registry.Scene = scenes.get();
    registry.Event = &events;
  }
  // Destroys the scenes before any other member goes, so that objects being torn down still find
  // the registry, events and services alive.
  ~FrameworkFixture() { scenes.reset(); }

  // Registers `objects` as scene `index` and loads it now.
  void Load(const nlohmann::json& objects, int index = 0) {
    const nlohmann::json doc = {{"name", "Scene" + std::to_string(index)}, {"objects", objects}};
    // The builder holds its own copy of the JSON, because it is stored with the manager and must
    // not depend on this call's locals.
    scenes->Register(index, "Scene" + std::to_string(index),
                     [this, doc](engine::Scene& scene) { return engine::SceneLoader(services).LoadScene(doc, scene); });
    scenes->LoadScene(index);
    // Tests read the start-up result straight after Load without running a frame, so the scene has
    // to be in place when this returns.
    scenes->EndFrame();
  }
  void LoadFirstScene() { Load(nlohmann::json::array({FrameworkRoot(), MainCamera()})); }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) loop->Frame(dt);
  }
  // Null when the registry has no platform, or one of another type.
  QB::PlatformComponent* Bridge() const { return dynamic_cast<QB::PlatformComponent*>(registry.Platform); }
  const std::string& StartupError() const {
    // Static, because a reference to it is returned. The text is not empty, so a test expecting ""
    // also fails when no entry object was registered.
    static const std::string none = "no entry object";
    return registry.Entry ? registry.Entry->StartupError() : none;
  }
};
