/*
 * The handler only records the signal number, which Signal() polls once FollowSignals() has been
 * called.
 */
#include "engine/core/stop_signal.h"

#include <csignal>

namespace engine {
namespace {

volatile std::sig_atomic_t g_stop_signal = 0;

extern "C" void OnStopSignal(int signo) {
  if (g_stop_signal != 0) {
    // The signal is blocked while its handler runs, so the raised one takes effect on return.
    std::signal(signo, SIG_DFL);  // asked twice: the frame is stuck, so go now
    std::raise(signo);
    return;
  }
  g_stop_signal = signo;
}

}  // namespace

void StopFlag::FollowSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  follows_signals_ = true;
}

int StopFlag::Signal() const {
  // A stop requested on this object wins over the process-wide signal.
  if (const int own = requested_.load(); own != 0) return own;
  return follows_signals_ ? static_cast<int>(g_stop_signal) : 0;
}

}  // namespace engine
