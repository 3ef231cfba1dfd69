/*
 * Supplies the build ID fixed at compile time, "dev" by default.
 */
#include "replay/build_identity.h"

#ifndef CRESTLINE_BUILD_ID
#define CRESTLINE_BUILD_ID "dev"
#endif

namespace replay {

const std::string& BuildIdentity() {
  static const std::string id = CRESTLINE_BUILD_ID;
  return id;
}

}  // namespace replay
