#pragma once
// Joining path parts with forward slashes: back slashes become "/", and exactly one "/" stands
// at each seam. The first part is kept as it is (apart from its slashes).
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace QB {

struct PathExtension {
  static std::string Combine(std::initializer_list<std::string_view> parts);
  static std::string Combine(const std::vector<std::string>& parts);
};

}  // namespace QB
