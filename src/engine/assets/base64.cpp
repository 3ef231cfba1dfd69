#include "engine/assets/base64.h"

#include <glib.h>

#include <memory>

namespace engine {

namespace {

bool InAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  if (bytes.empty()) return {};
  const std::unique_ptr<gchar, decltype(&g_free)> text(
      g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size()), &g_free);
  return text.get();
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  const std::size_t pad = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  for (std::size_t i = 0; i < text.size() - pad; ++i)
    if (!InAlphabet(text[i])) return std::nullopt;
  if (text.empty()) return std::string();
  // GLib decodes in place and skips what is not in the alphabet; all of it is, checked above.
  std::string out(text);
  gsize size = 0;
  g_base64_decode_inplace(out.data(), &size);
  out.resize(size);
  return out;
}

}  // namespace engine
