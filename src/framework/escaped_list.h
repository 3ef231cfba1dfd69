#pragma once
// Lists stored as one text: items joined by a separator, with "\" escaping a separator or a
// back slash inside an item, so items that contain the separator come back whole. Text stored
// without escapes (by an older build) reads the same as before.
#include <string>
#include <string_view>
#include <vector>

namespace QB {

std::string JoinEscaped(const std::vector<std::string>& items, std::string_view separator);
// An empty text is an empty list.
std::vector<std::string> SplitEscaped(std::string_view text, std::string_view separator);

}  // namespace QB
