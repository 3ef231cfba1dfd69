/*
 * Turns bytes or a file's contents into hex digest text through libmd.
 */
#include "engine/assets/sha256.h"

#include <sys/types.h>

#include <cstdint>

#include <sha2.h>

namespace engine {

std::string Sha256Hex(std::string_view bytes) {
  char hex[SHA256_DIGEST_STRING_LENGTH] = {};
  SHA256Data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), hex);
  // The length constant counts the closing NUL, so one less gives just the digits.
  return std::string(hex, SHA256_DIGEST_STRING_LENGTH - 1);
}

std::string Sha256FileHex(const std::filesystem::path& path) {
  char hex[SHA256_DIGEST_STRING_LENGTH] = {};
  if (!SHA256File(path.c_str(), hex)) return {};
  return std::string(hex, SHA256_DIGEST_STRING_LENGTH - 1);
}

}  // namespace engine
