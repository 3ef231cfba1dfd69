#pragma once
// SHA-256 of some bytes as 64 lower-case hex digits: the key of a kept picture, a stable device
// id. By libmd, which needs no set-up: OpenSSL's digests first load its configuration and
// providers (about 2 MiB and 2 ms), which a run that never encrypts or downloads need not pay.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

std::string Sha256Hex(std::string_view bytes);

// The same of a file's bytes, read in pieces; empty when the file cannot be read.
std::string Sha256FileHex(const std::filesystem::path& path);

}  // namespace engine
