#pragma once
// The asset manager side of the update queue: it updates one named group of assets and reports
// per asset (start, progress, success, failure with its retry count) and per group (complete, with
// whether every asset arrived). The queue subscribes by setting itself as the listener.
#include <cstdint>
#include <string>

namespace net {

class AssetUpdateListener {
 public:
  virtual ~AssetUpdateListener() = default;
  virtual void OnUpdateStart(const std::string& asset, int64_t totalLength) = 0;
  virtual void OnUpdateChanged(const std::string& asset, int64_t length) = 0;
  virtual void OnUpdateSuccess(const std::string& asset, int64_t length) = 0;
  virtual void OnUpdateFailure(const std::string& asset, const std::string& address, const std::string& error,
                               int retryCount, int allowedRetries) = 0;
  virtual void OnGroupComplete(const std::string& group, bool success) = 0;
};

class AssetGroupUpdater {
 public:
  virtual ~AssetGroupUpdater() = default;
  virtual void SetListener(AssetUpdateListener* listener) = 0;  // nullptr: unsubscribe
  virtual void UpdateResourceGroup(const std::string& group) = 0;
};

}  // namespace net
