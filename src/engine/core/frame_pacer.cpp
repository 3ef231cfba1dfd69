#include "engine/core/frame_pacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(double frames_per_second)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / frames_per_second))) {}

void FramePacer::WaitForNextFrame() {
  const Clock::time_point now = Clock::now();
  if (!started_) {
    // The first frame is shown as soon as it is ready; the grid starts from it.
    started_ = true;
    next_ = now;
    return;
  }
  next_ += period_;
  if (now > next_) {
    // Late by a whole period or more: this frame is shown now and the grid starts from it.
    next_ = now;
    return;
  }
  std::this_thread::sleep_until(next_);
}

}  // namespace engine
