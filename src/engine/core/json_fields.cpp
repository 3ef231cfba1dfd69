/*
 * Turns loosely shaped JSON into floats, vectors and colours. The keyed readers find a field and
 * pass it to the reader for that type, which picks a branch by JSON type and reads numbers through
 * ReadFloat. A bad number costs only its own component, while an unsupported shape yields the
 * whole fallback.
 */
#include "engine/core/json_fields.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine {

float ReadFloat(const nlohmann::json& v, float fallback) {
  if (!v.is_number()) return fallback;
  const double d = v.get<double>();
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : fallback;
}

Vec2 ReadVec2(const nlohmann::json& v, Vec2 fallback) {
  // A one-element array matches no branch and gives the fallback; elements past the second are
  // ignored.
  if (v.is_array() && v.size() >= 2) return {ReadFloat(v[0], fallback.x), ReadFloat(v[1], fallback.y)};
  // A missing key reads as JSON null, which ReadFloat turns into that axis's fallback.
  if (v.is_object())
    return {ReadFloat(v.value("x", nlohmann::json()), fallback.x),
            ReadFloat(v.value("y", nlohmann::json()), fallback.y)};
  // A bare number fills both axes: 2 gives {2, 2}.
  if (v.is_number()) return {ReadFloat(v, fallback.x), ReadFloat(v, fallback.y)};
  return fallback;
}

Vec3 ReadVec3(const nlohmann::json& v, Vec3 fallback) {
  // Two elements are enough; z then comes from the fallback.
  if (v.is_array() && v.size() >= 2)
    return {ReadFloat(v[0], fallback.x), ReadFloat(v[1], fallback.y),
            v.size() >= 3 ? ReadFloat(v[2], fallback.z) : fallback.z};
  if (v.is_object())
    return {ReadFloat(v.value("x", nlohmann::json()), fallback.x),
            ReadFloat(v.value("y", nlohmann::json()), fallback.y),
            ReadFloat(v.value("z", nlohmann::json()), fallback.z)};
  if (v.is_number()) return {ReadFloat(v, fallback.x), ReadFloat(v, fallback.y), ReadFloat(v, fallback.z)};
  return fallback;
}

Color ReadColor(const nlohmann::json& v, Color fallback) {
  // Alpha that is absent or not a number becomes 1, not the fallback's alpha.
  if (v.is_array() && v.size() >= 3)
    return {ReadFloat(v[0], fallback.r), ReadFloat(v[1], fallback.g), ReadFloat(v[2], fallback.b),
            v.size() >= 4 ? ReadFloat(v[3], 1) : 1};
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return fallback;
    // strtoul would stop quietly at a bad digit, so all are checked first. The cast matters
    // because isxdigit is undefined for negative char values.
    for (char ch : s)
      if (!std::isxdigit(static_cast<unsigned char>(ch))) return fallback;
    // `i` is a digit offset, not a byte index: "#FF8000" gives 255, 128 and 0, so about 1, 0.502
    // and 0.
    auto byte = [&](std::size_t i) {
      return static_cast<float>(std::strtoul(s.substr(i, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    return {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f};
  }
  return fallback;
}

Vec2 ReadVec2(const nlohmann::json& fields, std::string_view key, Vec2 fallback) {
  // When `fields` is not an object the iterator is end(), which leads to the fallback below.
  auto it = fields.is_object() ? fields.find(std::string(key)) : fields.end();
  return it == fields.end() ? fallback : ReadVec2(*it, fallback);
}
Vec3 ReadVec3(const nlohmann::json& fields, std::string_view key, Vec3 fallback) {
  auto it = fields.is_object() ? fields.find(std::string(key)) : fields.end();
  return it == fields.end() ? fallback : ReadVec3(*it, fallback);
}
Color ReadColor(const nlohmann::json& fields, std::string_view key, Color fallback) {
  auto it = fields.is_object() ? fields.find(std::string(key)) : fields.end();
  return it == fields.end() ? fallback : ReadColor(*it, fallback);
}

}  // namespace engine
