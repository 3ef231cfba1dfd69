#pragma once
// Component type name -> factory, for building objects from scene and template data.
// Each module registers its own types explicitly (no static initialisers: the linker drops
// unreferenced objects from static libraries), e.g. RegisterEngineComponents(registry).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  void Register(std::string name) {
    Register(
        std::move(name), [] { return std::make_unique<T>(); }, typeid(T));
  }
  void Register(std::string name, Factory factory, std::type_index type);

  bool Has(std::string_view name) const;
  // A new component of the named type, or nullptr when the name is unknown.
  std::unique_ptr<Component> Create(std::string_view name) const;
  // The registered name of a component's type ("" when not registered).
  std::string_view NameOf(const Component& c) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::unordered_map<std::type_index, std::string> names_;
};

}  // namespace engine
