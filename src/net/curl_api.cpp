/*
 * Loads libcurl on first use, looks up the functions the network code calls, and runs curl's
 * global setup before handing out the table. Curl() does this once through Open and afterwards
 * returns the same table or, after a failure, nullptr. An entry added to CurlApi needs its lookup
 * in Open too, or it stays null while the table counts as ready.
 */
#include "net/curl_api.h"

#include <spdlog/spdlog.h>

#include <mutex>

#include "net/shared_library.h"

namespace net {

namespace {

constexpr const char* kFeature = "the network";
constexpr const char* kLibrary = "libcurl.so.4";

template <typename F>
bool Find(void* library, const char* name, F& out) {
  return FindSharedFunction(library, kLibrary, kFeature, name, out);
}

bool Open(CurlApi& api) {
  void* library = OpenSharedLibrary(kLibrary, kFeature);
  if (!library) return false;
  // Called just once, below, so it stays a local and out of the table that callers see.
  decltype(&::curl_global_init) global_init = nullptr;
  const bool found =
      Find(library, "curl_global_init", global_init) && Find(library, "curl_easy_init", api.easy_init) &&
      Find(library, "curl_easy_setopt", api.easy_setopt) && Find(library, "curl_easy_getinfo", api.easy_getinfo) &&
      Find(library, "curl_easy_cleanup", api.easy_cleanup) && Find(library, "curl_easy_strerror", api.easy_strerror) &&
      Find(library, "curl_multi_init", api.multi_init) &&
      Find(library, "curl_multi_add_handle", api.multi_add_handle) &&
      Find(library, "curl_multi_remove_handle", api.multi_remove_handle) &&
      Find(library, "curl_multi_perform", api.multi_perform) &&
      Find(library, "curl_multi_info_read", api.multi_info_read) &&
      Find(library, "curl_multi_cleanup", api.multi_cleanup) && Find(library, "curl_slist_append", api.slist_append) &&
      Find(library, "curl_slist_free_all", api.slist_free_all) && Find(library, "curl_url", api.url) &&
      Find(library, "curl_url_set", api.url_set) && Find(library, "curl_url_get", api.url_get) &&
      Find(library, "curl_url_cleanup", api.url_cleanup) && Find(library, "curl_free", api.free_memory);
  if (!found) return false;
  // The global setup has to come before any other curl call. Running it inside the call_once of
  // Curl() also keeps two threads from doing it at the same time.
  if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    spdlog::error("network: {} would not start; the network is off", kLibrary);
    return false;
  }
  return true;
}

}  // namespace

const CurlApi* Curl() {
  static CurlApi api{};
  static bool ready = false;
  static std::once_flag once;
  // The outcome is final for the run: ready is written once, under the flag, and a failed opening
  // is not repeated.
  std::call_once(once, [] { ready = Open(api); });
  return ready ? &api : nullptr;
}

}  // namespace net
