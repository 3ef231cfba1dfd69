/*
 * Runs group updates one after another on a shared updater and passes its reports to the callers'
 * callbacks. A request joins mUpdateGroupData and starts at once when nothing is running; the
 * updater then reports through the OnUpdate methods, and OnGroupComplete removes the group, runs
 * its callbacks and lets StartNext take the next one. mCurUpdateGroupName ties these together: it
 * routes progress reports and is empty between updates.
 */
#include "net/update_resource_service.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace net {

// The updater must outlive this object, which detaches itself as listener here.
UpdateResourceService::~UpdateResourceService() { Subscribe(false); }

void UpdateResourceService::Subscribe(bool on) {
  if (on == subscribed_) return;
  subscribed_ = on;
  updater_.SetListener(on ? this : nullptr);
}

std::string UpdateResourceService::GetGroupName(std::string_view path) {
  const auto slash = path.rfind('/');
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Four characters go whatever they are, with no check for a dot: "ui/cars.dat" gives "cars",
  // "ui/vehicles" gives "vehi", and "ui/map" stays "map".
  if (last.size() > 4) last.remove_suffix(4);
  std::string name(last);
  spdlog::info("groupName={}", name);
  return name;
}

void UpdateResourceService::UpdateResources(const std::string& group, Callback callback) {
  if (mUpdateGroupData.empty()) {
    Subscribe(true);
    mTotalLength = mCurLength = 0;
    mCurUpdateGroupName.clear();
    mUpdateData.clear();
  }
  const bool queued = std::find(mUpdateGroupData.begin(), mUpdateGroupData.end(), group) != mUpdateGroupData.end();
  if (!queued) mUpdateGroupData.push_back(group);
  // Stored before the early returns below, so a caller asking for a group that is waiting or
  // running still hears its end.
  if (callback) mCallBackActions[group].push_back(std::move(callback));
  if (queued) {
    spdlog::info("{} is already in the download queue", group);
    return;
  }
  if (mUpdateGroupData.front() == mCurUpdateGroupName) return;  // an update is running
  // Set before the updater is called: the listener methods find the group by this name, and a
  // report made inside the call would otherwise miss it.
  mCurUpdateGroupName = group;
  spdlog::info("{} joins the download queue", group);
  updater_.UpdateResourceGroup(group);
}

UpdateData* UpdateResourceService::Find(const std::string& asset) {
  auto it = std::find_if(mUpdateData.begin(), mUpdateData.end(), [&](const UpdateData& d) { return d.mName == asset; });
  return it == mUpdateData.end() ? nullptr : &*it;
}

void UpdateResourceService::Call(const std::string& group, CallBackStatus status, const std::string& name) {
  auto it = mCallBackActions.find(group);
  if (it == mCallBackActions.end()) return;
  // A callback may queue another group; work on a copy.
  const std::vector<Callback> callbacks = it->second;
  for (const Callback& callback : callbacks) callback(status, mCurLength, mTotalLength, name);
}

void UpdateResourceService::OnUpdateStart(const std::string& asset, int64_t totalLength) {
  if (UpdateData* known = Find(asset)) {
    spdlog::info("Update resource '{}' is invalid.", asset);
    // A second start for a recorded asset only resets its record; callbacks hear no CALL_START and
    // the current lengths stay.
    known->Length = 0;
    return;
  }
  spdlog::info("{} Update resource start.", asset);
  // Progress counts per asset, not per group: with assets of 100 and 40 bytes, callbacks see a
  // total of 100, then 40.
  mCurLength = 0;
  mTotalLength = totalLength;
  mUpdateData.push_back({asset, mCurUpdateGroupName, 0, totalLength});
  Call(mCurUpdateGroupName, CallBackStatus::CALL_START, asset);
}

void UpdateResourceService::OnUpdateChanged(const std::string& asset, int64_t length) {
  if (UpdateData* d = Find(asset)) d->Length = length;
  mCurLength = length;
  Call(mCurUpdateGroupName, CallBackStatus::CALL_UPDATE, asset);
}

void UpdateResourceService::OnUpdateSuccess(const std::string& asset, int64_t length) {
  if (UpdateData* d = Find(asset)) d->Length = length;
  spdlog::info("Success={}={}", asset, length);
}

void UpdateResourceService::OnUpdateFailure(const std::string& asset, const std::string& address,
                                            const std::string& error, int retryCount, int allowedRetries) {
  if (retryCount < allowedRetries) {
    spdlog::warn("Update resource '{}' failure from '{}' with error message '{}', retry count '{}'.", asset, address,
                 error, retryCount);
    // Dropping the record lets the retry's OnUpdateStart count as a first start and send
    // CALL_START again. With 3 allowed retries, counts 0 to 2 come here and 3 ends the group.
    mUpdateData.erase(
        std::remove_if(mUpdateData.begin(), mUpdateData.end(), [&](const UpdateData& d) { return d.mName == asset; }),
        mUpdateData.end());
    return;
  }
  spdlog::error("Update resource '{}' failure from '{}' with error message '{}', retry count '{}'.", asset, address,
                error, retryCount);
  // Out of retries: the group ends as failed here, so its callers hear of it and the groups queued
  // behind it still get their turn. A late completion report for it is ignored.
  if (!mCurUpdateGroupName.empty()) OnGroupComplete(mCurUpdateGroupName, false);
}

void UpdateResourceService::OnGroupComplete(const std::string& completed, bool success) {
  // The empty test matters because the current name is itself empty between updates and would
  // match.
  if (completed.empty() || completed != mCurUpdateGroupName) return;  // not the running update
  const std::string group = completed;  // `completed` may be the current name, cleared below
  spdlog::info("{} Update resources complete.", group);
  mUpdateGroupData.erase(std::remove(mUpdateGroupData.begin(), mUpdateGroupData.end(), group), mUpdateGroupData.end());
  // Cleared before the callbacks run, so StartNext can tell whether one of them started an update.
  mCurUpdateGroupName.clear();
  // The group's callbacks are forgotten before they run: one that asks for the group again
  // starts a new update with a fresh list.
  std::vector<Callback> callbacks;
  if (auto it = mCallBackActions.find(group); it != mCallBackActions.end()) {
    callbacks = std::move(it->second);
    mCallBackActions.erase(it);
  }
  const CallBackStatus status = success ? CallBackStatus::CALL_SUCCESS : CallBackStatus::CALL_FAILED;
  if (success)
    spdlog::info("Update other resources complete with no errors.");
  else
    spdlog::warn("Update other resources complete with errors.");
  for (const Callback& callback : callbacks) callback(status, mCurLength, mTotalLength, group);
  StartNext(group);
}

void UpdateResourceService::StartNext(const std::string& finished) {
  if (!mCurUpdateGroupName.empty()) return;  // a callback already started one
  if (mUpdateGroupData.empty()) {
    Subscribe(false);
    mUpdateData.clear();
    return;
  }
  mCurUpdateGroupName = mUpdateGroupData.front();
  // Records of the finished group go, so an asset of the same name in the next group is not taken
  // for a repeated start.
  mUpdateData.clear();
  spdlog::info("{} downloaded; {} is next in the download queue", finished, mCurUpdateGroupName);
  updater_.UpdateResourceGroup(mCurUpdateGroupName);
}

}  // namespace net
