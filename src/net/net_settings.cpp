/*
 * Turns the string table of the configuration into typed settings and usable addresses, with
 * libcurl's URL parser as the judge of what an address is. A bad value is logged and then replaced
 * by its default, skipped or left empty, so reading the settings does not fail as a whole. The
 * server address takes its own path, through SelectServerUrl and NormalizeServerUrl, and is not
 * part of NetSettings.
 */
#include "net/net_settings.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <memory>

#include "net/curl_api.h"

namespace net {

namespace {

// A missing key and an empty value look the same to callers.
std::string Lookup(const QB::QBConfigData& config, const std::string& key) {
  auto it = config.NetConfigs.find(key);
  return it == config.NetConfigs.end() ? std::string() : it->second;
}

// A parsed address; without the library (it could not be opened) no address parses.
struct UrlParts {
  const CurlApi* curl = Curl();
  // Initialized from curl, so it must stay declared after it.
  CURLU* handle = curl ? curl->url() : nullptr;
  UrlParts() = default;
  // A copy would hold the same handle and free it a second time.
  UrlParts(const UrlParts&) = delete;
  UrlParts& operator=(const UrlParts&) = delete;
  ~UrlParts() {
    if (handle) curl->url_cleanup(handle);
  }
  bool Set(CURLUPart part, const std::string& value) {
    return handle && curl->url_set(handle, part, value.c_str(), 0) == CURLUE_OK;
  }
  // A part the address lacks makes url_get fail and comes back as an empty string. The text curl
  // allocates is copied, then released through curl's own function.
  std::string Get(CURLUPart part) const {
    char* value = nullptr;
    if (!handle || curl->url_get(handle, part, &value, 0) != CURLUE_OK || !value) return {};
    std::string out(value);
    curl->free_memory(value);
    return out;
  }
};

// On success parts still holds the parsed address, which NormalizeServerUrl goes on to edit.
bool ParseWebUrl(std::string_view url, UrlParts& parts) {
  if (!parts.Set(CURLUPART_URL, std::string(url))) return false;
  const std::string scheme = parts.Get(CURLUPART_SCHEME);
  return (scheme == "http" || scheme == "https") && !parts.Get(CURLUPART_HOST).empty();
}

long ReadLong(const QB::QBConfigData& config, const std::string& key, long fallback, long min, long max) {
  const std::string text = Lookup(config, key);
  if (text.empty()) return fallback;
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: "5000ms" stops at the "m" and gives the fallback. A
  // number out of range also gives the fallback and is not clamped.
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
    spdlog::error("QBConfig: key \"NetConfigs.{}\": \"{}\" is not a whole number from {} to {}; using {}", key, text,
                  min, max, fallback);
    return fallback;
  }
  return value;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  UrlParts parts;
  return ParseWebUrl(url, parts);
}

std::string NormalizeServerUrl(std::string_view url, std::string_view key) {
  if (url.empty()) return {};
  UrlParts parts;
  if (!ParseWebUrl(url, parts)) {
    spdlog::error("QBConfig: key \"NetConfigs.{}\": \"{}\" is not an http or https address; no server is used", key,
                  url);
    return {};
  }
  // The default port applies to https as well. An address with the path "/api" and no port gets
  // ":7008" after its host and ends in "/api/"; a port that is named stays.
  if (parts.Get(CURLUPART_PORT).empty()) parts.Set(CURLUPART_PORT, std::to_string(kDefaultServerPort));
  std::string out = parts.Get(CURLUPART_URL);
  if (out.empty() || out.back() != '/') out += '/';
  return out;
}

// An unusable "TestUrl" does not fall back to "OnlineUrl"; the result is then empty.
std::string SelectServerUrl(std::string_view url, const QB::QBConfigData& config) {
  if (config.IsDebugTestUrl) return NormalizeServerUrl(Lookup(config, "TestUrl"), "TestUrl");
  if (!url.empty()) return NormalizeServerUrl(url, "OnlineUrl");
  return NormalizeServerUrl(Lookup(config, "OnlineUrl"), "OnlineUrl");
}

NetSettings ReadNetSettings(const QB::QBConfigData& config) {
  NetSettings s;
  s.timeoutMs = ReadLong(config, "WebRequestTimeout", kDefaultTimeoutMs, 100, 600000);
  for (int n = 1;; ++n) {
    const std::string key = "CheckNetUrl" + std::to_string(n);
    const std::string url = Lookup(config, key);
    // The first missing number ends the list: with 1 and 3 set, only 1 is read. A malformed
    // address does not end it, so 3 is still read after a bad 2.
    if (url.empty()) break;
    if (!IsWebAddress(url)) {
      spdlog::error("QBConfig: key \"NetConfigs.{}\": \"{}\" is not an http or https address; skipped", key, url);
      continue;
    }
    ProbeTarget target;
    target.url = url;
    target.expect.status = ReadLong(config, "CheckNetStatus" + std::to_string(n), 200, 100, 599);
    target.expect.body = Lookup(config, "CheckNetBody" + std::to_string(n));
    s.probes.push_back(std::move(target));
  }
  if (std::string url = Lookup(config, "ResourceUrl"); !url.empty()) {
    if (IsWebAddress(url))
      s.resourceUrl = url.back() == '/' ? url : url + "/";
    else
      spdlog::error("QBConfig: key \"NetConfigs.ResourceUrl\": \"{}\" is not an http or https address", url);
  }
  s.aesKey = Lookup(config, "AesKey");
  return s;
}

}  // namespace net
