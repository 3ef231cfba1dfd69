/*
 * Registers the framework's component types by name, each with a way to create it. The entry
 * object, the bridge and the form base are built around one shared registry pointer, and the
 * configuration component around a file path.
 */
#include "bridge/register_bridge.h"

#include "bridge/platform_component.h"
#include "engine/core/component_registry.h"
#include "framework/dynamic_set_resolution.h"
#include "framework/game_entry.h"
#include "framework/qb_config_component.h"
#include "framework/ugui_form_base.h"
#include "framework/ui_orientation.h"

namespace QB {

void RegisterFrameworkComponents(engine::ComponentRegistry& components, GameEntryBase& registry,
                                 const std::filesystem::path& configFile) {
  // The factories copy this pointer, so the registry must live as long as they can be called.
  GameEntryBase* r = &registry;
  components.Register(
      "GameEntry", [r] { return std::make_unique<GameEntry>(r); }, typeid(GameEntry));
  components.Register(
      "PlatformComponent", [r] { return std::make_unique<PlatformComponent>(r); }, typeid(PlatformComponent));
  components.Register(
      "UGuiFormBase", [r] { return std::make_unique<UGuiFormBase>(r); }, typeid(UGuiFormBase));
  // The path is captured by value, so the caller's argument may be gone when the component is
  // created.
  components.Register(
      "QBConfigComponent", [configFile] { return std::make_unique<QBConfigComponent>(configFile); },
      typeid(QBConfigComponent));
  components.Register<UIOrientation>("UIOrientation");
  components.Register<DynamicSetResolution>("DynamicSetResolution");
}

}  // namespace QB
