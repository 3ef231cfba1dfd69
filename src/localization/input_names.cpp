/*
 * Looks names up by exact, case-sensitive match, so "space" is returned unchanged while "Space"
 * goes through the language table.
 */
#include "localization/input_names.h"

#include <algorithm>

#include "localization/localized_manager.h"

namespace localization {

std::string InputName(const game::GameContext* context, std::string_view name) {
  const bool has_row = std::find(kInputNameKeys.begin(), kInputNameKeys.end(), name) != kInputNameKeys.end();
  return has_row ? Text(context, name) : std::string(name);
}

}  // namespace localization
