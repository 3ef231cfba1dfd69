#pragma once
// Every text key the game can show must have a row with all 26 cells filled: the keys the
// program passes itself and the keys of the labels placed in panels and scenes.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "localization/localized_manager.h"

namespace localization {

// The keys the program looks up by itself (the day slots "Day 1" to "Day 21" included).
std::vector<std::string> ProgramKeys();

// Keys of every LocalizedComponent in the JSON files below `dir` (panels, scenes).
std::vector<std::string> LabelKeys(const std::filesystem::path& dir);

// One line per key without a row or with an empty cell; returns the number of problems.
int CheckKeys(const std::vector<std::string>& keys, const std::vector<LocalizedManager::Row>& rows, std::ostream& out);

}  // namespace localization
