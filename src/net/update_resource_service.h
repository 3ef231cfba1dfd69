#pragma once
// Updates asset groups one at a time, in the order asked for. Asking again for a queued group adds
// the caller's callback to it, and every callback of a group hears its end once. A group whose
// asset fails past the retry limit ends as failed and the queue goes on with the next group.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/ad_types.h"
#include "net/asset_group_updater.h"

namespace net {

using QB::CallBackStatus;

struct UpdateData {
  std::string mName;
  std::string ResourceGroup;
  int64_t Length = 0;
  int64_t TotalLength = 0;
};

class UpdateResourceService : public AssetUpdateListener {
 public:
  using Callback = std::function<void(CallBackStatus status, int64_t current, int64_t total, const std::string& name)>;

  explicit UpdateResourceService(AssetGroupUpdater& updater) : updater_(updater) {}
  ~UpdateResourceService() override;

  void InitData() {}
  void UpdateResources(const std::string& group, Callback callback);
  // The last "/"-separated part of `path` without a 4-character extension such as ".dat"; a name
  // of four characters or fewer is kept whole.
  static std::string GetGroupName(std::string_view path);

  bool IsBusy() const { return subscribed_; }
  const std::deque<std::string>& Queue() const { return mUpdateGroupData; }
  const std::string& CurrentGroup() const { return mCurUpdateGroupName; }

  // AssetUpdateListener
  void OnUpdateStart(const std::string& asset, int64_t totalLength) override;
  void OnUpdateChanged(const std::string& asset, int64_t length) override;
  void OnUpdateSuccess(const std::string& asset, int64_t length) override;
  void OnUpdateFailure(const std::string& asset, const std::string& address, const std::string& error, int retryCount,
                       int allowedRetries) override;
  void OnGroupComplete(const std::string& group, bool success) override;

 private:
  void Subscribe(bool on);
  void Call(const std::string& group, CallBackStatus status, const std::string& name);
  UpdateData* Find(const std::string& asset);
  void StartNext(const std::string& finished);

  AssetGroupUpdater& updater_;
  bool subscribed_ = false;
  std::deque<std::string> mUpdateGroupData;
  std::vector<UpdateData> mUpdateData;
  std::map<std::string, std::vector<Callback>> mCallBackActions;
  std::string mCurUpdateGroupName;
  int64_t mTotalLength = 0;
  int64_t mCurLength = 0;
};

}  // namespace net
