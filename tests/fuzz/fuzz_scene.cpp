// The scene and template loader over any JSON. The first byte picks how far it goes:
//   even: every component type of the game is read (each reader reports a wrong kind, never throws);
//   odd:  the engine's own components only, then the scene is stepped, so every value the
//         physics layer is handed must have been checked before Box2D sees it.
// Templates named by the data come from the shipped content.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/component_registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/physics_system.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_loop.h"
#include "engine/ui/ui_system.h"
#include "game/game_context.h"
#include "run/run_components.h"

namespace {

struct Registries {
  engine::AssetStore assets{{std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content",
                             std::filesystem::path(CRESTLINE_BINARY_DIR) / "content"}};
  engine::ComponentRegistry all;
  engine::ComponentRegistry engine_only;
  Registries() {
    for (engine::ComponentRegistry* r : {&all, &engine_only}) {
      engine::RegisterRenderComponents(*r);
      engine::RegisterTweenComponents(*r);
      engine::RegisterPhysicsComponents(*r);
      engine::ui::RegisterUiComponents(*r);
    }
    run::RegisterRunComponents(all);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Registries registries;
  if (size == 0) return 0;
  const bool step = (data[0] & 1) != 0;
  const auto doc = nlohmann::json::parse(data + 1, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;

  // The game's components take their profile and tables from a context, as in the game.
  game::GameContext context;
  context.tables.SetContent(&registries.assets);
  engine::Services services;
  game::Attach(services, context);
  services.assets = &registries.assets;
  services.components = step ? &registries.engine_only : &registries.all;
  engine::SceneLoader loader(services);
  std::vector<std::string> errors;
  if (!step) {
    engine::Scene scene("fuzz", services);
    loader.LoadScene(doc, scene, &errors);
    (void)loader.LoadTemplate(doc, &errors);
    return 0;
  }
  engine::Scene scene("fuzz", services);
  if (!loader.LoadScene(doc, scene, &errors)) return 0;  // a scene with errors is not run
  for (int i = 0; i < 30; ++i) {
    scene.RunFixedStep(0.02f);
    scene.RunUpdate();
    scene.RunLateUpdate();
    scene.RunEndOfFrame();
  }
  return 0;
}
