/*
 * Adds up a fractional share per can and keeps one whenever the sum reaches a whole, carrying the
 * remainder over.
 */
#include "run/fuel_can_spacing.h"

#include <algorithm>
#include <cmath>

namespace run {

bool FuelCanSpacing::Keep(int piece) {
  const float spread = std::pow(1 + std::max(0.0f, growth_), static_cast<float>(std::max(0, piece)));
  share_ += 1 / spread;
  // The small tolerance absorbs rounding in the summed shares.
  if (share_ < 1 - 1e-4f) return false;
  share_ -= 1;
  return true;
}

}  // namespace run
