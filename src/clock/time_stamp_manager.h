#pragma once
// Named moments on the game clock ("Online", "GameStart") for measuring how long ago something
// happened in this launch. Not saved.
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace timing {

class TimeStampManager {
 public:
  TimeStampManager();

  // The game clock: seconds since the game started, advancing only while game time runs.
  // The host installs the engine's clock here; until then a steady clock since construction serves.
  void SetGameClock(std::function<double()> clock) { clock_ = std::move(clock); }
  double stampTime() const;

  void AddTimeStamp(std::string_view name);
  bool RemoveStamp(std::string_view name);
  void ClearStampDic() { stamps_.clear(); }
  // Whole seconds since the stamp (optionally removing it) and true; 2147483647 and false when
  // there is no such stamp.
  bool TryGetIntervalTime(std::string_view name, int& seconds, bool auto_remove = false);

 private:
  std::map<std::string, double, std::less<>> stamps_;
  std::function<double()> clock_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace timing
