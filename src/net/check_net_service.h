#pragma once
// The internet probe: tells a network without internet (a captive portal, a dead uplink) from real
// connectivity by fetching known pages. Each page has the status and text it must answer; three
// failures in a row move on to the next page, and the probe reports once: true at the first page
// that answers as expected, false when every page failed three times. Without pages configured
// there is nothing to ask and the probe is not offered (see HasTargets).
#include <functional>
#include <string>
#include <vector>

#include "net/net_settings.h"

namespace net {

class CommandService;

class CheckNetService {
 public:
  static constexpr int kTriesPerAddress = 3;
  static constexpr const char* kCommand = "CheckConnectService";

  CheckNetService(CommandService& commands, std::vector<ProbeTarget> targets)
      : commands_(commands), mCheckUrls(std::move(targets)) {}

  void InitData() {}
  // Ignored while a probe runs (only the first caller is answered).
  void StartDoCheckNet(std::function<void(bool)> callback);
  void StopCheckNet();

  bool HasTargets() const { return !mCheckUrls.empty(); }
  bool IsChecking() const { return mDoChecking; }
  int Attempts() const { return attempts_; }

 private:
  void Send();
  void OnAnswer(bool ok);
  void Finish(bool ok);

  CommandService& commands_;
  std::vector<ProbeTarget> mCheckUrls;
  int mCheckCount = 0;
  std::function<void(bool)> mCallBack;
  bool mDoChecking = false;
  std::size_t mUrlIndex = 0;
  int attempts_ = 0;    // attempts sent by this service (all probes)
  int generation_ = 0;  // a stopped probe's late answer is ignored
};

}  // namespace net
