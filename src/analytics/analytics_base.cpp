#include "analytics/analytics_base.h"

#include <utility>

namespace analytics {

void AnalyticsBase::SendEvent(const std::string& eventName) {
  // The map is emptied whether or not anything listens, so no parameter outlives its event.
  EventParams params = std::exchange(ParamDict, {});
  if (sink_) sink_->SendEvent(eventName, params.empty() ? nullptr : &params);
}

void AnalyticsBase::SendEvent(const std::string& eventName, const std::string& key, const std::string& value) {
  SetParam(key, value);
  SendEvent(eventName);
}

}  // namespace analytics
