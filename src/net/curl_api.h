#pragma once
// libcurl, opened the first time the game asks the network something. A run that never does
// (the shipped configuration names no server and no probe page) leaves the library and the
// dozens it brings along (TLS, Kerberos, LDAP, SSH, IDN) unloaded: less memory and a quicker start.
#include <curl/curl.h>

namespace net {

struct CurlApi {
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_multi_init) multi_init;
  decltype(&::curl_multi_add_handle) multi_add_handle;
  decltype(&::curl_multi_remove_handle) multi_remove_handle;
  decltype(&::curl_multi_perform) multi_perform;
  decltype(&::curl_multi_info_read) multi_info_read;
  decltype(&::curl_multi_cleanup) multi_cleanup;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_url) url;
  decltype(&::curl_url_set) url_set;
  decltype(&::curl_url_get) url_get;
  decltype(&::curl_url_cleanup) url_cleanup;
  decltype(&::curl_free) free_memory;
};

// The library, opened and globally set up once (thread-safe); nullptr, with one logged error,
// when it cannot be opened: then no transfer starts and no address reads as a web address.
const CurlApi* Curl();

}  // namespace net
