/*
 * Keeps one network state from the device's reachability and, when the switch is on, a probe; a
 * failed probe schedules UpdateNetWork, which probes again until one succeeds or the failure limit
 * is reached.
 */
#include "bridge/network_watch.h"

#include <spdlog/spdlog.h>

namespace QB {

EnumNetWorkState NetWorkStateFromReachability(int reachability) {
  switch (reachability) {
    case 0:
      return EnumNetWorkState::No;
    case 1:
      return EnumNetWorkState::Mobile;
    case 2:
      return EnumNetWorkState::Wifi;
    default:
      return EnumNetWorkState::None;
  }
}

EnumNetWorkState NetworkWatch::GetNetWorkState() const {
  return seams_.reachability ? NetWorkStateFromReachability(seams_.reachability()) : EnumNetWorkState::None;
}

void NetworkWatch::Stop() {
  if (seams_.stopProbe) seams_.stopProbe();
}

void NetworkWatch::Probe() {
  if (seams_.probe) seams_.probe([this](bool ok) { OnProbe(ok); });
}

void NetworkWatch::UpdateNetWork() {
  const EnumNetWorkState current = GetNetWorkState();
  // In this state the reading in `current` is ignored, so a good reachability cannot hide a failed
  // probe; only a successful probe leaves the state.
  if (state_ == EnumNetWorkState::AloneAPPNotNet) {
    Probe();
    if (state_ == EnumNetWorkState::No) Stop();
    return;
  }
  if (current != state_) state_ = current;
  if (state_ == EnumNetWorkState::No) {
    Stop();
    return;
  }
  if (seams_.openCheckNet && seams_.openCheckNet()) Probe();
}

void NetworkWatch::OnProbe(bool ok) {
  if (ok) {
    state_ = GetNetWorkState();
    return;
  }
  // Failures 1 to 10 each mark the state and ask for a retry; the eleventh returns here with
  // nothing scheduled, which ends the chain.
  if (failed_ >= kMaxFailedProbes) return;
  state_ = EnumNetWorkState::AloneAPPNotNet;
  ++failed_;
  spdlog::info("network: connected but the internet does not answer ({} of {})", failed_, kMaxFailedProbes);
  if (seams_.schedule) seams_.schedule(kRetrySeconds, [this] { UpdateNetWork(); });
}

}  // namespace QB
