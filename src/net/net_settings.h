#pragma once
// The network settings of a launch, read from the framework configuration's "NetConfigs" table:
//   "OnlineUrl", "TestUrl"        the game server's base address (no port given: 7008)
//   "WebRequestTimeout"           milliseconds a request may take (default 5000)
//   "CheckNetUrl1", "CheckNetUrl2"...  the internet probe's pages, tried in order, each with
//   "CheckNetStatus<n>" (default 200) and "CheckNetBody<n>" (default empty): what the page must
//                                 answer for the internet to count as reachable
//   "ResourceUrl"                 where asset groups are updated from (see HttpAssetUpdater)
//   "AesKey"                      the key of the string cipher
// Nothing configured means nothing is sent: no server, no probe pages.
#include <string>
#include <string_view>
#include <vector>

#include "framework/qb_config_data.h"
#include "net/net_data.h"

namespace net {

inline constexpr int kDefaultServerPort = 7008;
inline constexpr long kDefaultTimeoutMs = 5000;

struct ProbeTarget {
  std::string url;
  PageExpectation expect;
};

struct NetSettings {
  long timeoutMs = kDefaultTimeoutMs;
  std::vector<ProbeTarget> probes;
  std::string resourceUrl;  // with a trailing "/"; empty: none
  std::string aesKey;
};

// An http or https address with a host, given the default port when it names none and a
// trailing "/"; empty (logged, naming the key) for anything else.
std::string NormalizeServerUrl(std::string_view url, std::string_view key);
// The server address a launch uses: `url` unless empty, else "OnlineUrl"; "TestUrl" whenever
// IsDebugTestUrl is set. Normalized; empty when nothing usable is configured.
std::string SelectServerUrl(std::string_view url, const QB::QBConfigData& config);
// An http or https page address; false (logged) otherwise.
bool IsWebAddress(std::string_view url);

NetSettings ReadNetSettings(const QB::QBConfigData& config);

}  // namespace net
