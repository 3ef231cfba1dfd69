#pragma once
// The local wall clock that days, sign-in, discounts and offline time are measured on. Values are
// the player's local calendar time, never UTC. Tests (and tools) freeze or move it with SetNow /
// Advance; everything that asks "what time is it" for those purposes goes through here.
#include <cstdint>
#include <string>

// A local wall-clock moment: microseconds since 1970-01-01 00:00:00 local time.
struct LocalDateTime {
  std::int64_t micros = 0;
  friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

class Clock {
 public:
  static LocalDateTime Now();
  // Milliseconds since 1970-01-01 00:00 local, truncated (LastSignIn, AdDiscountStart).
  static std::int64_t NowMillis() { return ToMillis(Now()); }
  // 100-nanosecond ticks since 0001-01-01 00:00 local (offline_ticks).
  static std::int64_t NowTicks() { return ToTicks(Now()); }
  // Whole local days since 1970-01-01 (DailyTask.time).
  static std::int64_t TodayDays() { return DaysOf(Now()); }

  // Freezes the clock at `t` until UseSystemClock; Advance moves a frozen clock.
  static void SetNow(LocalDateTime t);
  static void SetNowMillis(std::int64_t local_millis) { SetNow(FromMillis(local_millis)); }
  static void Advance(std::int64_t micros);
  static void UseSystemClock();
  static bool IsFrozen();

  static constexpr std::int64_t kTicksAt1970 = 621355968000000000LL;  // ticks from year 1 to 1970
  static std::int64_t ToTicks(LocalDateTime t) { return t.micros * 10 + kTicksAt1970; }
  static LocalDateTime FromTicks(std::int64_t ticks) { return {(ticks - kTicksAt1970) / 10}; }
  static std::int64_t ToMillis(LocalDateTime t);
  static LocalDateTime FromMillis(std::int64_t millis) { return {millis * 1000}; }
  static std::int64_t DaysOf(LocalDateTime t);
  // A local date-time from calendar fields (month 1-12, day 1-31).
  static LocalDateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // "yyyy-MM-dd HH:mm:ss", culture-independent, for logs.
  static std::string Format(LocalDateTime t);
};
