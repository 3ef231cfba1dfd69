#pragma once
// Registers the run's component types by the names scene and template data use.
namespace engine {
class ComponentRegistry;
}

namespace run {
void RegisterRunComponents(engine::ComponentRegistry& registry);
}
