/*
 * Wraps dlopen and dlsym so that a failure is logged and returned as nullptr.
 */
#include "net/shared_library.h"

#include <dlfcn.h>
#include <spdlog/spdlog.h>

namespace net {

void* OpenSharedLibrary(const char* file, const char* feature) {
  // RTLD_NOW resolves symbols here, so an unresolved one fails the open, not a later call.
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!library) spdlog::error("cannot open {} ({}); {} is off", file, dlerror(), feature);
  return library;
}

void* FindSharedFunction(void* library, const char* file, const char* feature, const char* name) {
  void* address = dlsym(library, name);
  if (!address) spdlog::error("{} has no {}; {} is off", file, name, feature);
  return address;
}

}  // namespace net
