#pragma once
// SHA-256 of some bytes as 64 lower-case hex digits: the key of a kept picture, a stable device
// id. By libmd, which needs no set-up: OpenSSL's digests first load its configuration and
// providers (about 2 MiB and 2 ms), which a run that never encrypts or downloads need not pay.
#include <string>
#include <string_view>

namespace engine {

std::string Sha256Hex(std::string_view bytes);

}  // namespace engine
