#pragma once
// The requests that await an answer, and the once-per-tick dispatch of answers to their
// callbacks. A request is kept under its key (the command, or "command_index"); a second request
// with the same key is refused while the first is younger than the duplicate window, and replaces
// it once the first is older. Requests without an answer fail after the web-request timeout, at
// most one per tick. Every accepted request's callback runs exactly once.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/command_delegate.h"
#include "net/net_data.h"

namespace net {

class NetService;
class SocketInterface;

// The pending-table key of a request or an answer: the command alone for "time", for index 0 and
// for an answer without a timestamp; otherwise "command_index".
std::string CommandKey(std::string_view command, std::string_view timestamp);

class CommandService {
 public:
  static constexpr int64_t Timeout = 5000;  // ms: the duplicate window
  using Now = std::function<int64_t()>;

  CommandService(NetService& net, Now now) : net_(net), now_(std::move(now)) {}

  // A new request with the next index, created now, on the channel of this launch.
  template <class T = NetData>
  std::shared_ptr<T> NewRequest(std::string command) {
    auto request = std::make_shared<T>(std::move(command), next_index_++);
    request->Time = Now_();
    request->ChannelId = channel;
    return request;
  }

  bool AddCommand(NetDataPtr request) { return AddExecuteCommand(std::move(request)); }
  // True when accepted (it is then pending until answered or timed out).
  bool AddExecuteCommand(NetDataPtr request);
  void AddExecuteCommand(std::string answer);
  // One tick: dispatch every queued answer in order of arrival, then the timeout check.
  void ExecuteCommand();
  static std::string GetKey(const NetData& request);

  // The decoder; none registered logs "CommandDelegate.Delegate is null" for each success.
  void SetDelegate(CommandDelegate* delegate) { delegate_ = delegate; }
  CommandDelegate* Delegate() const { return delegate_; }
  void SetSocket(SocketInterface* socket) { socket_ = socket; }
  // The web-request timeout, in ms.
  void SetRequestTimeout(int64_t ms) { request_timeout_ms_ = ms; }

  std::size_t PendingCount() const { return mCommandList.size(); }
  bool IsPending(std::string_view key) const;
  std::size_t QueuedAnswers() const { return mCommands.size(); }

  std::string channel;  // the distribution channel new requests carry

 private:
  int64_t Now_() const { return now_ ? now_() : 0; }
  bool CheckCommand(const NetDataPtr& request);
  void Send(NetData& request);
  void Dispatch(const std::string& answer);
  void CommandCheckAll();
  NetDataPtr Take(std::string_view key);
  // Ends a request: the callback once, the delegate's ErrorCommand on failure.
  void Finish(NetData& request, bool success);

  NetService& net_;
  Now now_;
  CommandDelegate default_delegate_;
  CommandDelegate* delegate_ = &default_delegate_;
  SocketInterface* socket_ = nullptr;
  int64_t request_timeout_ms_ = 5000;
  int32_t next_index_ = 1;
  std::deque<std::string> mCommands;
  std::vector<std::pair<std::string, NetDataPtr>> mCommandList;  // in order of acceptance
};

}  // namespace net
