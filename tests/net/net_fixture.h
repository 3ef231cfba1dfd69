#pragma once
// A network stack of its own for each test, pointed at a loopback server, and a pump that ticks
// it like the frame loop does until a condition holds (bounded: a test never hangs on the net).
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "framework/qb_config_data.h"
#include "loopback_server.h"
#include "net/net_stack.h"
#include "support/scratch_dir.h"

namespace net_test {

inline QB::QBConfigData ConfigFor(const LoopbackServer* server, long timeoutMs = 1500) {
  QB::QBConfigData config;
  config.VersionName = "2.3.4";
  config.GameId = 7;
  config.NetConfigs["WebRequestTimeout"] = std::to_string(timeoutMs);
  if (server) {
    config.NetConfigs["OnlineUrl"] = server->Url("/");
    config.NetConfigs["CheckNetUrl1"] = server->Url("/probe");
    config.NetConfigs["CheckNetBody1"] = LoopbackServer::kProbeBody;
    config.NetConfigs["ResourceUrl"] = server->Url("/files/");
  }
  return config;
}

// Ticks `stack` every few milliseconds until `done` holds or `limitMs` passed; true when it held.
inline bool Pump(net::NetStack& stack, const std::function<bool()>& done, int limitMs = 10000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    stack.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

struct NetFixture {
  explicit NetFixture(bool withServer = true, long timeoutMs = 1500)
      : server(withServer ? std::make_unique<LoopbackServer>() : nullptr),
        stack(ConfigFor(server.get(), timeoutMs), {"device-1", "default", false}, dir.path()) {}

  test_support::ScratchDir dir{"net"};
  std::unique_ptr<LoopbackServer> server;
  net::NetStack stack;
};

}  // namespace net_test
