#include "clock/time_stamp_manager.h"

#include <chrono>
#include <limits>

std::map<std::string, double, std::less<>> TimeStampManager::stamps_;
std::function<double()> TimeStampManager::clock_;

namespace {

double SteadySecondsSinceFirstUse() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

}  // namespace

void TimeStampManager::SetGameClock(std::function<double()> clock) { clock_ = std::move(clock); }

double TimeStampManager::stampTime() { return clock_ ? clock_() : SteadySecondsSinceFirstUse(); }

void TimeStampManager::AddTimeStamp(std::string_view name) { stamps_.insert_or_assign(std::string(name), stampTime()); }

bool TimeStampManager::RemoveStamp(std::string_view name) {
  auto it = stamps_.find(name);
  if (it == stamps_.end()) return false;
  stamps_.erase(it);
  return true;
}

void TimeStampManager::ClearStampDic() { stamps_.clear(); }

bool TimeStampManager::TryGetIntervalTime(std::string_view name, int& seconds, bool auto_remove) {
  auto it = stamps_.find(name);
  if (it == stamps_.end()) {
    seconds = std::numeric_limits<int>::max();
    return false;
  }
  seconds = static_cast<int>(stampTime() - it->second);
  if (auto_remove) stamps_.erase(it);
  return true;
}
