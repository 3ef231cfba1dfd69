#include "bridge/base64.h"

#include "engine/assets/base64.h"

namespace QB {

std::string Base64Encode(std::string_view bytes) { return engine::Base64Encode(bytes); }

std::optional<std::string> Base64Decode(std::string_view text, std::size_t maxBytes) {
  std::string clean;
  for (char c : text)
    if (c != '\n' && c != '\r' && c != ' ' && c != '\t') clean.push_back(c);
  // Every 4 characters give at most 3 bytes: refuse before decoding anything too long.
  if (clean.size() / 4 * 3 > maxBytes + 2) return std::nullopt;
  std::optional<std::string> out = engine::Base64Decode(clean);
  if (out && out->size() > maxBytes) return std::nullopt;
  return out;
}

}  // namespace QB
