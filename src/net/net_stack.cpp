/*
 * Builds the network services in dependency order and drives them from one tick. Transfer events
 * go to the command side first, then to downloads; answers are queued and dispatched at the end of
 * the tick.
 */
#include "net/net_stack.h"

#include <chrono>

namespace net {

namespace {

int64_t SystemNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Members are built in declaration order, and later ones use earlier ones, so moving a declaration
// can break this list.
NetStack::NetStack(const QB::QBConfigData& config, const NetIdentity& identity, std::filesystem::path writableFolder,
                   Now now)
    : config_(config),
      settings_(ReadNetSettings(config_)),
      now_(now ? std::move(now) : Now(&SystemNowMs)),
      netService(http, now_),
      commands(netService, now_),
      checkNet(commands, settings_.probes),
      files(std::move(writableFolder)),
      downloads(http, files),
      assetUpdater(netService, downloads, settings_.resourceUrl),
      updates(assetUpdater) {
  netService.InitData(config_, settings_.timeoutMs,
                      [this](std::string answer) { commands.AddExecuteCommand(std::move(answer)); });
  netService.envelope.deviceId = identity.deviceId;
  netService.envelope.version = config_.VersionName;
  netService.envelope.gameId = config_.GameId;
  netService.showNetLog = identity.showNetLog;
  commands.channel = identity.channel;
  commands.SetRequestTimeout(settings_.timeoutMs);
  // Downloads get at least a minute: 5000 becomes 60000, while 120000 stays.
  downloads.InitData(std::max<long>(settings_.timeoutMs, 60000));
}

void NetStack::Tick() {
  for (const HttpEvent& event : http.Poll())
    if (!netService.OnHttpEvent(event)) downloads.OnHttpEvent(event);
  // Runs after the events, so answers they queued are handled in this tick.
  commands.ExecuteCommand();
}

}  // namespace net
