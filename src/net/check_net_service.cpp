/*
 * Probes the configured pages one request at a time. Send issues a request, OnAnswer chooses
 * between a retry, the next page and the end, and Finish resets the state and reports the result.
 */
#include "net/check_net_service.h"

#include <spdlog/spdlog.h>

#include "net/command_service.h"

namespace net {

void CheckNetService::StartDoCheckNet(std::function<void(bool)> callback) {
  if (mDoChecking) return;
  spdlog::info("network check: starting");
  mCallBack = std::move(callback);
  mDoChecking = true;
  mCheckCount = 0;
  if (mUrlIndex >= mCheckUrls.size()) mUrlIndex = 0;
  if (mCheckUrls.empty()) {
    Finish(false);
    return;
  }
  Send();
}

void CheckNetService::StopCheckNet() {
  mCallBack = nullptr;
  mDoChecking = false;
  mCheckCount = 0;
  // Requests already sent hold the old number, so their answers no longer match.
  ++generation_;
}

void CheckNetService::Send() {
  auto request = commands_.NewRequest(kCommand);
  request->Asyn = true;
  request->IsToJson = true;
  request->ThirdPartyUrl = true;
  request->UrlStr = mCheckUrls[mUrlIndex].url;
  request->Expect = mCheckUrls[mUrlIndex].expect;
  const int generation = generation_;
  request->CallBackFc = [this, generation](CallBackStatus status, NetData&) {
    if (generation == generation_ && mDoChecking) OnAnswer(status == CallBackStatus::CALL_SUCCESS);
  };
  ++attempts_;
  // A refused request will never call back, so it counts as a failed try at once.
  if (!commands_.AddExecuteCommand(std::move(request))) OnAnswer(false);
}

void CheckNetService::OnAnswer(bool ok) {
  if (ok) {
    spdlog::info("network check: the internet was reached");
    Finish(true);
    return;
  }
  spdlog::info("network check: no internet");
  // Two pages that both fail take 2 x 3 = 6 requests before the probe reports false.
  if (++mCheckCount < kTriesPerAddress) {
    Send();
    return;
  }
  spdlog::info("network check: three failures in a row, trying the next address");
  if (++mUrlIndex < mCheckUrls.size()) {
    mCheckCount = 0;
    Send();
    return;
  }
  Finish(false);
}

void CheckNetService::Finish(bool ok) {
  // The callback is moved out and the state reset before the call, so it may start a new probe.
  std::function<void(bool)> callback = std::move(mCallBack);
  mCallBack = nullptr;
  mDoChecking = false;
  mCheckCount = 0;
  mUrlIndex = 0;
  ++generation_;
  if (callback) callback(ok);
}

}  // namespace net
