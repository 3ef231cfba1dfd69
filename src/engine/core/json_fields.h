#pragma once
// Readers for the value shapes shared by scene, template and component data.
//   vector: [x, y] or [x, y, z] or {"x":..,"y":..,"z":..}
//   colour: [r, g, b] / [r, g, b, a] with 0..1 floats, or "#RRGGBB" / "#RRGGBBAA"
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// A number that a float holds, else the fallback (1e39 would make the conversion undefined).
float ReadFloat(const nlohmann::json& v, float fallback);
Vec2 ReadVec2(const nlohmann::json& v, Vec2 fallback = {});
Vec3 ReadVec3(const nlohmann::json& v, Vec3 fallback = {});
Color ReadColor(const nlohmann::json& v, Color fallback = Color::White());
// fields[key] read with the helper above, or the fallback when absent.
Vec2 ReadVec2(const nlohmann::json& fields, std::string_view key, Vec2 fallback);
Vec3 ReadVec3(const nlohmann::json& fields, std::string_view key, Vec3 fallback);
Color ReadColor(const nlohmann::json& fields, std::string_view key, Color fallback);

}  // namespace engine
