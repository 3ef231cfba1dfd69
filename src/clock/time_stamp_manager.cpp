/*
 * Stores a clock reading under each name and later subtracts it from a new reading. Both readings
 * must come from the same clock, so the host's clock belongs in place before the first stamp;
 * adding a name again restarts its interval.
 */
#include "clock/time_stamp_manager.h"

#include <limits>

namespace timing {

TimeStampManager::TimeStampManager() : start_(std::chrono::steady_clock::now()) {}

double TimeStampManager::stampTime() const {
  if (clock_) return clock_();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void TimeStampManager::AddTimeStamp(std::string_view name) { stamps_.insert_or_assign(std::string(name), stampTime()); }

bool TimeStampManager::RemoveStamp(std::string_view name) {
  auto it = stamps_.find(name);
  if (it == stamps_.end()) return false;
  stamps_.erase(it);
  return true;
}

bool TimeStampManager::TryGetIntervalTime(std::string_view name, int& seconds, bool auto_remove) {
  auto it = stamps_.find(name);
  if (it == stamps_.end()) {
    seconds = std::numeric_limits<int>::max();
    return false;
  }
  // The cast drops the fraction: 3.9 seconds gives 3.
  seconds = static_cast<int>(stampTime() - it->second);
  if (auto_remove) stamps_.erase(it);
  return true;
}

}  // namespace timing
