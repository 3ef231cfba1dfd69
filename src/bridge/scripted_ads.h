#pragma once
// An ad requester for headless runs and tests: it shows nothing, remembers every request and answers
// with scripted statuses, either at once or when told to.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "bridge/ad_requester.h"

namespace QB {

class ScriptedAds : public AdRequester {
 public:
  struct Request {
    AdsType type = AdsType::None;
    std::string placement;
  };

  void ShowAd(AdsType type, const std::string& placement, AdCallback callback) override;
  // Remembered in closes(), in order.
  void CloseAd(AdsType type) override { closes_.push_back(type); }
  const std::vector<AdsType>& closes() const { return closes_; }

  // Statuses for the next answers, used in order; once they run out every ad answers
  // `default_status`.
  void QueueStatus(CallBackStatus status) { scripted_.push_back(status); }
  CallBackStatus default_status = CallBackStatus::CALL_SUCCESS;

  // When holding, requests wait until AnswerNext() instead of being answered inside ShowAd.
  void SetHolding(bool hold) { holding_ = hold; }
  // Answers the oldest waiting request; false when none waits.
  bool AnswerNext();
  std::size_t WaitingCount() const { return waiting_.size(); }

  const std::vector<Request>& requests() const { return requests_; }
  // Placements requested so far of one kind, in request order.
  std::vector<std::string> Placements(AdsType type) const;
  void ClearRequests() { requests_.clear(); }

 private:
  struct Waiting {
    Request request;
    AdCallback callback;
  };
  void Answer(const Request& request, const AdCallback& callback);

  std::vector<Request> requests_;
  std::vector<AdsType> closes_;
  std::deque<CallBackStatus> scripted_;
  std::deque<Waiting> waiting_;
  bool holding_ = false;
};

}  // namespace QB
