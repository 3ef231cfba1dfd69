#pragma once
// Base64 text (the standard alphabet, "=" padding; line breaks and spaces are skipped on reading).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace QB {

std::string Base64Encode(std::string_view bytes);
// Nothing when the text is not Base64 or decodes to more than `maxBytes`.
std::optional<std::string> Base64Decode(std::string_view text, std::size_t maxBytes);

}  // namespace QB
