#pragma once
// Countdowns to the next local midnight (the daily draw), shown as "hh:mm:ss".
#include <cstdint>
#include <string>

namespace timing {
class Clock;
}

namespace menu {

// Local milliseconds since 1970-01-01 of the midnight that ends today.
std::int64_t NextMidnightMillis(const timing::Clock& clock);
// Whole seconds as "hh:mm:ss" (hours past 99 keep their digits); negative counts as 0.
std::string ClockText(std::int64_t seconds);

}  // namespace menu
