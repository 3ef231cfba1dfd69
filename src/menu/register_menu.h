#pragma once
// Adds the menu's component types to the registry.
namespace engine {
class ComponentRegistry;
}

namespace menu {
void RegisterMenuComponents(engine::ComponentRegistry& registry);
}
