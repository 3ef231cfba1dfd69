#pragma once
// One-call events with zero to three parameter pairs, sent as given (no "game_event" added).
#include <string>
#include <utility>
#include <vector>

#include "analytics/data_dot_controller.h"

namespace analytics {

class SDKManager {
 public:
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // Sends `eventName` with the pairs in order (a later pair of the same key wins); with none,
  // the event goes without a parameter table.
  static void LogEvent(DataDotController& analytics, const std::string& eventName, const Pairs& pairs = {}) {
    EventParams params;
    for (const auto& [key, value] : pairs) params[key] = value;
    analytics.Send(eventName, params);
  }
};

}  // namespace analytics
