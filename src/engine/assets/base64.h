#pragma once
// Base64 (standard alphabet, "=" padding) by GLib, which SDL_mixer's codecs load anyway: OpenSSL's
// libcrypto, which only a network transfer or a cipher needs, stays unloaded for these.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string Base64Encode(std::string_view bytes);

// Strict: only the alphabet, a length that is a multiple of 4 and at most two "=" at the very end;
// nullopt for anything else. An empty text is no bytes.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine
