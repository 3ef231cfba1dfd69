#include "replay/frame_track.h"

#include <algorithm>
#include <cmath>

namespace replay {

float FrameSeconds(std::uint32_t quanta) { return static_cast<float>(quanta / kFrameQuantaPerSecond); }

std::uint32_t FrameQuantiser::Take(double seconds) {
  carry_ += std::max(0.0, seconds);
  // The small tolerance keeps a 60 Hz frame at ten quanta despite rounding.
  const double whole = std::floor(carry_ * kFrameQuantaPerSecond + 1e-6);
  const auto quanta = static_cast<std::uint32_t>(std::min<double>(whole, kMaxFrameQuanta));
  carry_ = std::max(0.0, carry_ - quanta / kFrameQuantaPerSecond);
  return quanta;
}

}  // namespace replay
