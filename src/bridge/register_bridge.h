#pragma once
// Component types of the framework root: the entry object, the configuration and the bridge.
// They fill and read the given registry (a member of the game context). A non-empty
// `configFile` is read in place of the configuration file the framework root names.
#include <filesystem>

namespace engine {
class ComponentRegistry;
}

namespace QB {

class GameEntryBase;

void RegisterFrameworkComponents(engine::ComponentRegistry& components, GameEntryBase& registry,
                                 const std::filesystem::path& configFile = {});

}  // namespace QB
