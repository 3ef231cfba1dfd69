#pragma once
// The network services of one launch, wired together: the HTTP client, the command pipeline
// (NetService, CommandService), the internet probe, downloads and the asset-group update queue.
// Tick() once per frame moves transfers on and dispatches answers; nothing here blocks. With no
// server and no probe pages configured nothing is ever sent.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "framework/file_utils.h"
#include "framework/qb_config_data.h"
#include "net/check_net_service.h"
#include "net/command_service.h"
#include "net/download_service.h"
#include "net/http_asset_updater.h"
#include "net/http_client.h"
#include "net/net_service.h"
#include "net/net_settings.h"
#include "net/update_resource_service.h"

namespace net {

struct NetIdentity {
  std::string deviceId;
  std::string channel;  // the bridge's GetChannel
  bool showNetLog = false;
};

class NetStack {
 public:
  using Now = std::function<int64_t()>;  // wall clock, ms

  // `writableFolder` holds the downloads; `now` empty: the system clock.
  NetStack(const QB::QBConfigData& config, const NetIdentity& identity, std::filesystem::path writableFolder,
           Now now = {});
  NetStack(const NetStack&) = delete;
  NetStack& operator=(const NetStack&) = delete;

  void Tick();
  const NetSettings& Settings() const { return settings_; }
  int64_t NowMs() const { return now_(); }

 private:
  QB::QBConfigData config_;
  NetSettings settings_;
  Now now_;

 public:
  HttpClient http;
  NetService netService;
  CommandService commands;
  CheckNetService checkNet;
  QB::FileUtils files;
  DownloadService downloads;
  HttpAssetUpdater assetUpdater;
  UpdateResourceService updates;
};

}  // namespace net
