#include "replay/input_track.h"

#include <algorithm>
#include <limits>

namespace replay {

void InputTrack::Push(StepInput input) {
  // A boost press marks one step, so it always opens a span of its own.
  if (!input.boost && !spans_.empty() && spans_.back().input == input &&
      spans_.back().steps < std::numeric_limits<std::uint32_t>::max()) {
    ++spans_.back().steps;
    ++steps_;
    return;
  }
  AppendSpan({input, 1});
}

bool InputTrack::AppendSpan(Span span) {
  if (span.steps == 0) return false;
  starts_.push_back(steps_);
  spans_.push_back(span);
  steps_ += span.steps;
  return true;
}

StepInput InputTrack::At(std::uint64_t index) const {
  if (index >= steps_) return {};
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
  return spans_[static_cast<std::size_t>(it - starts_.begin()) - 1].input;
}

}  // namespace replay
