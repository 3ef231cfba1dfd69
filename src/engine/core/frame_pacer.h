#pragma once
// Holds a steady frame rate when the display does not: frames are due on a fixed grid of
// moments (one period apart, counted from the first), so a frame that woke a little late does
// not push every later one back. A frame later than a whole period starts the grid anew.
#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FramePacer(double frames_per_second = 60);

  // Sleeps until the next frame is due (the first is due at once).
  void WaitForNextFrame();
  // The moment the next frame is due (after WaitForNextFrame: the one just waited for + period).
  Clock::time_point NextDue() const { return next_; }

 private:
  Clock::duration period_;
  Clock::time_point next_{};
  bool started_ = false;
};

}  // namespace engine
