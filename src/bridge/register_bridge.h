#pragma once
// Component types of the framework root: the entry object, the configuration and the bridge.
// They fill and read the given registry (a member of the game context).
namespace engine {
class ComponentRegistry;
}

namespace QB {

class GameEntryBase;

void RegisterFrameworkComponents(engine::ComponentRegistry& components, GameEntryBase& registry);

}  // namespace QB
