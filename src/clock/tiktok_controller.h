#pragma once
// Named countdown timers that live in the saved profile, so a countdown keeps running while the
// game is closed: at start-up the time spent offline is subtracted from every running timer.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "clock/clock.h"

namespace timing {

enum class TiktokPhase { Timing = 0, Over = 1 };
enum class TiktokType { A = 0, B = 1, C = 2, D = 3 };

struct TiktokItem {
  std::string name;
  std::optional<LocalDateTime> startTime;  // not saved
  std::optional<LocalDateTime> endTime;    // not saved
  float seconds = 0;                       // still to run; 0 once over
  TiktokPhase phase = TiktokPhase::Timing;
  TiktokType type = TiktokType::A;
};

// Timer name -> item, kept in insertion order (the order the save file lists them in), with an
// index by name so that loading a profile's timers stays linear.
class TikTokItemDictionary {
 public:
  using Entry = std::pair<std::string, TiktokItem>;
  // More than the game ever starts; a profile holding more is damaged or hand-made.
  static constexpr std::size_t kMaxTimers = 1024;

  TiktokItem* Find(std::string_view key);
  const TiktokItem* Find(std::string_view key) const;
  // False (and nothing added) when the key is already present.
  bool Add(std::string key, TiktokItem item);
  bool Remove(std::string_view key);
  void Clear();
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  std::vector<Entry>::iterator begin() { return entries_.begin(); }
  std::vector<Entry>::iterator end() { return entries_.end(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

class TiktokController {
 public:
  TikTokItemDictionary dict;

  // Starts a timer of `seconds` from now on `clock`; nullptr (and an error line) when the name is taken.
  TiktokItem* AddTiktok(const Clock& clock, std::string name, float seconds, TiktokType type);
  // Removes the timer only when it exists and is over.
  void RemoveTiktok(std::string_view key);
  TiktokItem* GetTiktok(std::string_view key);
  // One step of every timer by `delta` seconds (a per-frame driver).
  void Tiktok(double delta);
  // The same step with the time the game was closed.
  void OfflineTiming(double seconds);
  std::vector<TiktokItem*> GetItemWithType(TiktokType type);

  // Absolute length of time between two moments, in microseconds.
  static std::int64_t TimeDiff(LocalDateTime a, LocalDateTime b);
  // "1天1小时1分钟1秒"; the zero parts are left out; 0 gives "完成".
  static std::string GetTimeString(long long seconds);
  // An over timer: its name + ":完成"; else the text of its seconds rounded up.
  static std::string GetTimeString(const TiktokItem& item);

 private:
  void Step(double seconds);
};

}  // namespace timing
