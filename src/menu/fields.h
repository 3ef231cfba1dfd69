#pragma once
// Reading a component's scene references: each named field is a path below the component's
// object; an absent field leaves the reference empty.
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene_loader.h"

namespace menu {

template <class T>
void LinkField(const nlohmann::json& fields, const char* key, engine::LoadContext& ctx, engine::Ref<T>& out) {
  if (auto it = fields.find(key); it != fields.end()) ctx.Link(*it, out);
}

template <class T>
void LinkField(const nlohmann::json& fields, const char* key, engine::LoadContext& ctx,
               std::vector<engine::Ref<T>>& out) {
  if (auto it = fields.find(key); it != fields.end()) ctx.Link(*it, out);
}

// The first object named `name` below `root` (depth first), or nullptr.
inline engine::GameObject* FindDescendant(const engine::GameObject& root, std::string_view name) {
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    engine::GameObject* child = root.Child(i);
    if (child->Name() == name) return child;
    if (engine::GameObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace menu
