/*
 * Keeps countdown timers in a vector, with a map from name to vector position beside it, and runs
 * them down by elapsed seconds. AddTiktok creates a timer, Step shortens it and marks it over, and
 * only then will RemoveTiktok drop it. Frame time and offline time both go through Step, so they
 * follow the same rules. The vector and the map must change together, or lookups reach the wrong
 * timer.
 */
#include "clock/tiktok_controller.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace timing {

TiktokItem* TikTokItemDictionary::Find(std::string_view key) {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

const TiktokItem* TikTokItemDictionary::Find(std::string_view key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

bool TikTokItemDictionary::Add(std::string key, TiktokItem item) {
  // The new entry's position is the current size, so the index must be filled before the vector
  // grows.
  if (!index_.emplace(key, entries_.size()).second) return false;
  entries_.emplace_back(std::move(key), std::move(item));
  return true;
}

bool TikTokItemDictionary::Remove(std::string_view key) {
  auto it = index_.find(key);
  if (it == index_.end()) return false;
  const std::size_t at = it->second;
  index_.erase(it);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  // Erasing shifts later entries down by one, so their stored positions follow: after removing
  // position 1, position 3 becomes 2. This makes a removal linear in the number of timers.
  for (auto& [k, i] : index_)
    if (i > at) --i;
  return true;
}

void TikTokItemDictionary::Clear() {
  entries_.clear();
  index_.clear();
}

TiktokItem* TiktokController::AddTiktok(const Clock& clock, std::string name, float seconds, TiktokType type) {
  if (dict.Find(name) != nullptr) {
    spdlog::error("TiktokItem({}) already exists", name);
    return nullptr;
  }
  TiktokItem item;
  item.name = name;
  item.startTime = clock.Now();
  // Step counts down seconds alone and leaves endTime as set here.
  item.endTime = LocalDateTime{item.startTime->micros + static_cast<std::int64_t>(std::llround(seconds * 1e6))};
  item.seconds = seconds;
  item.type = type;
  item.phase = TiktokPhase::Timing;
  spdlog::info("TiktokItem({}): {} ~ {}", name, Clock::Format(*item.startTime), Clock::Format(*item.endTime));
  dict.Add(name, std::move(item));
  // The pointer leads into the vector, so a later Add or Remove can invalidate it; look the timer
  // up again by name instead of keeping it.
  return dict.Find(name);
}

void TiktokController::RemoveTiktok(std::string_view key) {
  const TiktokItem* item = dict.Find(key);
  if (item != nullptr && item->phase == TiktokPhase::Over) dict.Remove(key);
}

TiktokItem* TiktokController::GetTiktok(std::string_view key) { return dict.Find(key); }

void TiktokController::Step(double t) {
  for (auto& [key, item] : dict) {
    if (item.seconds > 0) item.seconds = static_cast<float>(item.seconds - t);
    // Also catches a timer that was already at zero. With 0.5 left, a step of 2 gives -1.5, which
    // is stored as 0 and over, so the overshoot is lost.
    if (item.seconds <= 0) {
      item.seconds = 0;
      item.phase = TiktokPhase::Over;
    }
  }
}

void TiktokController::Tiktok(double delta) { Step(delta); }
void TiktokController::OfflineTiming(double seconds) { Step(seconds); }

std::vector<TiktokItem*> TiktokController::GetItemWithType(TiktokType type) {
  std::vector<TiktokItem*> items;
  for (auto& [key, item] : dict)
    if (item.type == type) items.push_back(&item);
  return items;
}

std::int64_t TiktokController::TimeDiff(LocalDateTime a, LocalDateTime b) {
  // Hand-edited times can be anywhere in the 64-bit range: the gap saturates instead of wrapping.
  std::int64_t diff = 0;
  // Taking the smaller from the larger means the gap can only overflow upward, hence the single
  // limit returned below.
  if (__builtin_sub_overflow(a.micros > b.micros ? a.micros : b.micros, a.micros > b.micros ? b.micros : a.micros,
                             &diff))
    return std::numeric_limits<std::int64_t>::max();
  return diff;
}

std::string TiktokController::GetTimeString(long long s) {
  if (s == 0) return "完成";
  // Each unit is the remainder left by the next larger one: 3605 has 0 days, 1 hour, 0 minutes and
  // 5 seconds, giving "1小时5秒".
  const long long days = s / 86400;
  const long long hours = s / 3600 % 24;
  const long long minutes = s / 60 % 60;
  const long long seconds = s % 60;
  std::string text;
  if (days != 0) text += std::to_string(days) + "天";
  if (hours != 0) text += std::to_string(hours) + "小时";
  if (minutes != 0) text += std::to_string(minutes) + "分钟";
  if (seconds != 0) text += std::to_string(seconds) + "秒";
  return text;
}

std::string TiktokController::GetTimeString(const TiktokItem& item) {
  if (item.phase == TiktokPhase::Over) return item.name + ":完成";
  // Rounding up keeps a timer with 0.2 seconds left at "1秒" instead of showing it as finished.
  return GetTimeString(static_cast<long long>(std::ceil(item.seconds)));
}

}  // namespace timing
