/*
 * Stands in for an ad provider by logging each request and answering it through Answer, inside
 * ShowAd or later from AnswerNext when holding is on.
 */
#include "bridge/scripted_ads.h"

#include <utility>

namespace QB {

void ScriptedAds::ShowAd(AdsType type, const std::string& placement, AdCallback callback) {
  Request request{type, placement};
  requests_.push_back(request);
  if (holding_) {
    waiting_.push_back({std::move(request), std::move(callback)});
    return;
  }
  // Passes the local copy, as a callback that calls ShowAd can make requests_ reallocate.
  Answer(request, callback);
}

bool ScriptedAds::AnswerNext() {
  if (waiting_.empty()) return false;
  // Taken off the queue before answering, so a callback may itself call AnswerNext.
  Waiting next = std::move(waiting_.front());
  waiting_.pop_front();
  Answer(next.request, next.callback);
  return true;
}

std::vector<std::string> ScriptedAds::Placements(AdsType type) const {
  std::vector<std::string> out;
  for (const Request& r : requests_)
    if (r.type == type) out.push_back(r.placement);
  return out;
}

void ScriptedAds::Answer(const Request& request, const AdCallback& callback) {
  CallBackStatus status = default_status;
  // A scripted status is used up even when the request has no callback.
  if (!scripted_.empty()) {
    status = scripted_.front();
    scripted_.pop_front();
  }
  if (!callback) return;
  QBAdData result;
  result.mType = static_cast<int32_t>(request.type);
  result.mStatus = static_cast<int32_t>(status);
  result.mPlaceId = request.placement;
  callback(result);
}

}  // namespace QB
