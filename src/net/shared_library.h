#pragma once
// A system library opened the first time it is needed instead of linked, and its functions.
namespace net {

// The library, kept open for the rest of the process (what it hands out may live until exit);
// nullptr, with an error logged that names `feature` ("the network", "ciphers") as off.
void* OpenSharedLibrary(const char* file, const char* feature);

// The address of `name` in `library`; nullptr, with the same kind of error logged.
void* FindSharedFunction(void* library, const char* file, const char* feature, const char* name);

template <typename F>
bool FindSharedFunction(void* library, const char* file, const char* feature, const char* name, F& out) {
  out = reinterpret_cast<F>(FindSharedFunction(library, file, feature, name));
  return out != nullptr;
}

}  // namespace net
