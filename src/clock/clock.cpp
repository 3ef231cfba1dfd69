/*
 * Turns system time into a local calendar count and that count into calendar fields and text. Now
 * gives the frozen moment if one is set, else SystemNow, and the conversions all work on that
 * single microsecond count. Days and milliseconds go through FloorDiv, so moments before 1970 land
 * in the right day.
 */
#include "clock/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace timing {

namespace {

// Rounds toward minus infinity where plain division rounds toward zero: -1 by 1000 gives -1, not
// 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years run from March so that the leap day comes last: 2000-03-01 gives era 5, doe 0 and 5 *
  // 146097 - 719468 = 11017.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

LocalDateTime SystemNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::int64_t utc_us = duration_cast<microseconds>(now.time_since_epoch()).count();
  const std::time_t secs = static_cast<std::time_t>(FloorDiv(utc_us, 1000000));
  std::tm local{};
  localtime_r(&secs, &local);
  // The offset is the zone's at this very instant, daylight saving included.
  return {utc_us + static_cast<std::int64_t>(local.tm_gmtoff) * 1000000};
}

}  // namespace

LocalDateTime Clock::Now() const { return frozen_ ? *frozen_ : SystemNow(); }

// A running clock is frozen by this too, at the current time plus micros.
void Clock::Advance(std::int64_t micros) { frozen_ = LocalDateTime{Now().micros + micros}; }

std::int64_t Clock::ToMillis(LocalDateTime t) { return FloorDiv(t.micros, 1000); }
std::int64_t Clock::DaysOf(LocalDateTime t) { return FloorDiv(t.micros, 86400LL * 1000000); }

LocalDateTime Clock::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return {((days * 24 + hour) * 60 + minute) * 60 * 1000000LL + second * 1000000LL};
}

std::string Clock::Format(LocalDateTime t) {
  const std::int64_t days = DaysOf(t);
  // DaysOf floors, so this is not negative before 1970 either: micros = -1 gives day -1 and rest
  // 86399, printed as 1969-12-31 23:59:59.
  const std::int64_t rest = (t.micros - days * 86400LL * 1000000) / 1000000;
  std::int64_t y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(days, y, m, d);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u %02lld:%02lld:%02lld", static_cast<long long>(y), m, d,
                static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                static_cast<long long>(rest % 60));
  return buf;
}

}  // namespace timing
