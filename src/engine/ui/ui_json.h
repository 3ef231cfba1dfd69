#pragma once
// Field readers shared by the UI components' Read(): missing fields keep their defaults.
#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"

namespace engine::ui {

template <class T>
inline void ReadField(const nlohmann::json& f, const char* key, T& out) {
  auto it = f.find(key);
  if (it != f.end() && !it->is_null()) out = it->get<T>();
}
inline void ReadVec2Field(const nlohmann::json& f, const char* key, Vec2& out) { out = engine::ReadVec2(f, key, out); }
inline void ReadColorField(const nlohmann::json& f, const char* key, Color& out) {
  out = engine::ReadColor(f, key, out);
}

}  // namespace engine::ui
