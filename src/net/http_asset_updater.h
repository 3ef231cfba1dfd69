#pragma once
// Asset groups fetched from the resource server ("NetConfigs.ResourceUrl"): the group's manifest
// "<ResourceUrl><group>.json" lists its files as {"files": [{"name", "size", "sha256"}]}, and each
// file is downloaded into the folder "Assets/<group>" of the writable folder, checked against its
// size and hash. A file that fails is tried again up to kAllowedRetries times; then the group
// ends as failed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/asset_group_updater.h"
#include "net/download_service.h"

namespace net {

class NetService;

class HttpAssetUpdater : public AssetGroupUpdater {
 public:
  static constexpr int kAllowedRetries = 2;
  static constexpr std::size_t kMaxFiles = 4096;

  HttpAssetUpdater(NetService& net, DownloadService& downloads, std::string resourceUrl)
      : net_(net), downloads_(downloads), base_(std::move(resourceUrl)) {}
  ~HttpAssetUpdater() override;

  void SetListener(AssetUpdateListener* listener) override { listener_ = listener; }
  void UpdateResourceGroup(const std::string& group) override;

 private:
  struct Entry {
    std::string name;
    DownloadCheck check;
  };
  struct Run {
    std::string group;
    std::vector<Entry> files;
    std::size_t next = 0;
    int retries = 0;
  };
  void OnManifest(const std::shared_ptr<Run>& run, const std::string& body);
  void DownloadNext(const std::shared_ptr<Run>& run);
  void Complete(const std::shared_ptr<Run>& run, bool success);

  NetService& net_;
  DownloadService& downloads_;
  std::string base_;
  AssetUpdateListener* listener_ = nullptr;
  std::shared_ptr<Run> running_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace net
