#include "engine/core/random.h"

namespace engine {

// Own arithmetic over the raw bits instead of std::uniform_*_distribution, whose results
// differ between standard libraries; a seed must give the same run everywhere.
int Random::Range(int min, int max_exclusive) {
  if (max_exclusive <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(engine_() % span));
}

float Random::Range(float min, float max) {
  const double u = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
  return static_cast<float>(min + (max - min) * u);
}

}  // namespace engine
