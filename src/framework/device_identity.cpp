#include "framework/device_identity.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>

namespace QB {

std::string DesktopDeviceId() {
  std::string machine;
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(path);
    if (std::getline(in, machine) && !machine.empty()) break;
  }
  if (machine.empty()) return "desktop-unknown";
  const std::string salted = "Crestline device:" + machine;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(salted.data(), salted.size(), digest, &length, EVP_sha256(), nullptr) != 1) return "desktop-unknown";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < 16 && i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace QB
