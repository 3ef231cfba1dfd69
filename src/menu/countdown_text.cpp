/*
 * Works out the next midnight and formats seconds, both by integer arithmetic.
 */
#include "menu/countdown_text.h"

#include <algorithm>
#include <cstdio>

#include "clock/clock.h"

namespace menu {

std::int64_t NextMidnightMillis(const timing::Clock& clock) {
  constexpr std::int64_t kDayMillis = 24LL * 60 * 60 * 1000;
  return (clock.TodayDays() + 1) * kDayMillis;
}

std::string ClockText(std::int64_t seconds) {
  const long long s = std::max<std::int64_t>(0, seconds);
  char buf[64];
  // 3725 seconds give 1, 62 % 60 = 2 and 5: "01:02:05".
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return buf;
}

}  // namespace menu
