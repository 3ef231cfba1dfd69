#pragma once
// The profile a test's run left in its data folder, as JSON (a leading byte-order mark skipped);
// a discarded value when there is no readable Data.json.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace test_support {

inline nlohmann::json ReadProfile(const std::filesystem::path& dir) {
  std::ifstream in(dir / "Data.json", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace test_support
