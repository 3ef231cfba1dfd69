#pragma once
// The local wall clock that days, sign-in, discounts and offline time are measured on. Values are
// the player's local calendar time, never UTC. Tests (and tools) freeze or move their own clock
// with SetNow / Advance; everything that asks "what time is it" for those purposes goes through
// the clock of its game context.
#include <cstdint>
#include <optional>
#include <string>

namespace timing {

// A local wall-clock moment: microseconds since 1970-01-01 00:00:00 local time.
struct LocalDateTime {
  std::int64_t micros = 0;
  friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

class Clock {
 public:
  LocalDateTime Now() const;
  // Milliseconds since 1970-01-01 00:00 local, truncated (LastSignIn, AdDiscountStart).
  std::int64_t NowMillis() const { return ToMillis(Now()); }
  // 100-nanosecond ticks since 0001-01-01 00:00 local (offline_ticks).
  std::int64_t NowTicks() const { return ToTicks(Now()); }
  // Whole local days since 1970-01-01 (DailyTask.time).
  std::int64_t TodayDays() const { return DaysOf(Now()); }

  // Freezes the clock at `t` until UseSystemClock; Advance moves a frozen clock.
  void SetNow(LocalDateTime t) { frozen_ = t; }
  void SetNowMillis(std::int64_t local_millis) { SetNow(FromMillis(local_millis)); }
  void Advance(std::int64_t micros);
  void UseSystemClock() { frozen_.reset(); }
  bool IsFrozen() const { return frozen_.has_value(); }

  static constexpr std::int64_t kTicksAt1970 = 621355968000000000LL;  // ticks from year 1 to 1970
  static std::int64_t ToTicks(LocalDateTime t) { return t.micros * 10 + kTicksAt1970; }
  // Ticks outside year 1 to year 9999 (a hand-edited file) are clamped to those ends.
  static constexpr std::int64_t kMaxTicks = 3155378975999999999LL;  // 9999-12-31 23:59:59.9999999
  static LocalDateTime FromTicks(std::int64_t ticks) {
    return {((ticks < 0 ? 0 : ticks > kMaxTicks ? kMaxTicks : ticks) - kTicksAt1970) / 10};
  }
  static std::int64_t ToMillis(LocalDateTime t);
  static LocalDateTime FromMillis(std::int64_t millis) { return {millis * 1000}; }
  static std::int64_t DaysOf(LocalDateTime t);
  // A local date-time from calendar fields (month 1-12, day 1-31).
  static LocalDateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // "yyyy-MM-dd HH:mm:ss", culture-independent, for logs.
  static std::string Format(LocalDateTime t);

 private:
  std::optional<LocalDateTime> frozen_;
};

}  // namespace timing
