#pragma once
// One-call events with zero to three parameter pairs, sent as given (no "game_event" added):
// the pairs are set in order (a later pair of the same key wins), then the event goes out. One per
// game context, living as long as it; Init asks the platform to start its SDK.
#include <functional>
#include <string>
#include <utility>

#include "analytics/analytics_base.h"

namespace analytics {

class SDKManager {
 public:
  explicit SDKManager(AnalyticsBase& base) : base_(base) {}

  void LogEvent(const std::string& eventName) { base_.SendEvent(eventName); }
  void LogEvent(const std::string& eventName, const std::string& k1, const std::string& v1) {
    base_.SetParam(k1, v1);
    base_.SendEvent(eventName);
  }
  void LogEvent(const std::string& eventName, const std::string& k1, const std::string& v1, const std::string& k2,
                const std::string& v2) {
    base_.SetParam(k1, v1);
    LogEvent(eventName, k2, v2);
  }
  void LogEvent(const std::string& eventName, const std::string& k1, const std::string& v1, const std::string& k2,
                const std::string& v2, const std::string& k3, const std::string& v3) {
    base_.SetParam(k1, v1);
    LogEvent(eventName, k2, v2, k3, v3);
  }

  // Asks the platform bridge to initialise its SDK (once per process, the bridge sees to that).
  void Init() {
    if (init_sdk_) init_sdk_();
  }
  void SetInit(std::function<void()> initSdk) { init_sdk_ = std::move(initSdk); }

 private:
  AnalyticsBase& base_;
  std::function<void()> init_sdk_;
};

}  // namespace analytics
