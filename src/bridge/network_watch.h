#pragma once
// The bridge's view of the network: the device's reachability, and, when asked for, a probe of
// real internet access. A failed probe marks the network as "connected but no internet" and
// tries again a minute of game time later, up to ten times.
#include <functional>

#include "framework/qb_enums.h"

namespace QB {

// The engine reports 0 (not reachable), 1 (carrier data), 2 (local network).
EnumNetWorkState NetWorkStateFromReachability(int reachability);

class NetworkWatch {
 public:
  static constexpr int kMaxFailedProbes = 10;
  static constexpr double kRetrySeconds = 60;

  struct Seams {
    std::function<int()> reachability;
    // Starts a probe; calls back once with whether the internet answered.
    std::function<void(std::function<void(bool)>)> probe;
    std::function<void()> stopProbe;
    // Runs the function after that many seconds of game time.
    std::function<void(double, std::function<void()>)> schedule;
    std::function<bool()> openCheckNet;  // the "OpenCheckNet" switch
  };
  explicit NetworkWatch(Seams seams) : seams_(std::move(seams)) {}

  EnumNetWorkState GetNetWorkState() const;
  void UpdateNetWork();
  EnumNetWorkState State() const { return state_; }
  bool GetNetWorkIsOpen() const { return state_ == EnumNetWorkState::Wifi || state_ == EnumNetWorkState::Mobile; }
  int FailedProbes() const { return failed_; }

 private:
  void Probe();
  void OnProbe(bool ok);
  void Stop();

  Seams seams_;
  EnumNetWorkState state_ = EnumNetWorkState::None;
  int failed_ = 0;
};

}  // namespace QB
