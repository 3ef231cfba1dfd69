/*
 * Hashes a fixed prefix and the first non-empty machine id into 32 hex characters; changing the
 * prefix or the length changes every computer's id.
 */
#include "framework/device_identity.h"

#include <fstream>
#include <iterator>

#include "engine/assets/sha256.h"

namespace QB {

std::string DesktopDeviceId() {
  std::string machine;
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(path);
    if (std::getline(in, machine) && !machine.empty()) break;
  }
  if (machine.empty()) return "desktop-unknown";
  const std::string salted = "Crestline device:" + machine;
  return engine::Sha256Hex(salted).substr(0, 32);
}

}  // namespace QB
