/*
 * Builds components from registered names and finds the name for a given component, using one map
 * for each direction that Register fills together.
 */
#include "engine/core/component_registry.h"

namespace engine {

void ComponentRegistry::Register(std::string name, Factory factory, std::type_index type) {
  // Copies the name before the next line moves it away. Registering a name again replaces its
  // factory.
  names_.insert_or_assign(type, name);
  factories_.insert_or_assign(std::move(name), std::move(factory));
}

bool ComponentRegistry::Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  return it->second();
}

std::string_view ComponentRegistry::NameOf(const Component& c) const {
  // Component is polymorphic, so typeid gives the derived type.
  auto it = names_.find(typeid(c));
  return it == names_.end() ? std::string_view{} : std::string_view{it->second};
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  out.reserve(factories_.size());
  for (const auto& [name, f] : factories_) out.push_back(name);
  return out;
}

}  // namespace engine
