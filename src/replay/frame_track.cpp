#include "replay/frame_track.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

void FrameTrack::Push(std::uint32_t quanta) {
  if (!spans_.empty() && spans_.back().quanta == quanta &&
      spans_.back().frames < std::numeric_limits<std::uint32_t>::max()) {
    ++spans_.back().frames;
    ++frames_;
    return;
  }
  AppendSpan({quanta, 1});
}

bool FrameTrack::AppendSpan(Span span) {
  if (span.frames == 0) return false;
  starts_.push_back(frames_);
  spans_.push_back(span);
  frames_ += span.frames;
  return true;
}

std::uint32_t FrameTrack::At(std::uint64_t index) const {
  if (index >= frames_) return 0;
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
  return spans_[static_cast<std::size_t>(it - starts_.begin()) - 1].quanta;
}

}  // namespace replay
