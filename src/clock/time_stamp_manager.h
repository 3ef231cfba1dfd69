#pragma once
// Named moments on the game clock ("Online", "GameStart") for measuring how long ago something
// happened in this launch. Not saved.
#include <functional>
#include <map>
#include <string>
#include <string_view>

class TimeStampManager {
 public:
  // The game clock: seconds since the game started, advancing only while game time runs.
  // The engine installs its clock here; until then a steady clock since first use serves.
  static void SetGameClock(std::function<double()> clock);
  static double stampTime();

  static void AddTimeStamp(std::string_view name);
  static bool RemoveStamp(std::string_view name);
  static void ClearStampDic();
  // Whole seconds since the stamp (optionally removing it) and true; 2147483647 and false when
  // there is no such stamp.
  static bool TryGetIntervalTime(std::string_view name, int& seconds, bool auto_remove = false);

 private:
  static std::map<std::string, double, std::less<>> stamps_;
  static std::function<double()> clock_;
};
