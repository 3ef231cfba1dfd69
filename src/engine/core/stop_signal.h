#pragma once
// SIGTERM and SIGINT for runs without a window: the first one asks the game to stop at the end
// of the current frame, so logs and files are closed in order; a second one, when a frame never
// ends, terminates the process at once.
//
// The handler has nowhere to write but one process-wide flag. Nothing reads that flag directly:
// the game reads the StopFlag of its context, which follows the signals only where a mode asks
// it to, so a test raises a stop of its own without touching the process.
#include <atomic>

namespace engine {

class StopFlag {
 public:
  // From now on a SIGTERM or SIGINT to the process raises this flag too (installs the handlers).
  void FollowSignals();
  // Asks for a stop as the signal `signo` would.
  void Request(int signo) { requested_.store(signo); }
  bool Requested() const { return Signal() != 0; }
  // The signal that asked for the stop (SIGTERM, SIGINT), or 0.
  int Signal() const;

 private:
  std::atomic<int> requested_{0};
  bool follows_signals_ = false;
};

}  // namespace engine
