#pragma once
// Reading the framework configuration file. Every value is checked as it is read: a key of the
// wrong type is an error naming the file and the key; a missing key keeps its default and is
// noted; an unknown key is noted too, so a misspelt switch does not go unseen.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "framework/qb_config_data.h"

namespace QB {

struct QBConfigReadResult {
  QBConfigData data;
  std::vector<std::string> notices;  // missing or unknown keys
  std::string error;                 // empty when the file was good
  bool ok() const { return error.empty(); }
};

// `file_name` names the file in messages.
QBConfigReadResult ParseQBConfig(std::string_view text, const std::string& file_name);
QBConfigReadResult ReadQBConfigFile(const std::filesystem::path& path);

}  // namespace QB
