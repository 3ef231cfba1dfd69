/*
 * Matches server answers to the requests waiting for them. A request is stored under a key made of
 * its command and index and then sent; answers are queued as text and handled when ExecuteCommand
 * runs. Dispatch rebuilds the key from the answer, takes the request off the list and finishes it
 * as a success or a failure. Each ExecuteCommand call ends with a check for a request that has
 * waited too long.
 */
#include "net/command_service.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "framework/qb_constant.h"
#include "net/net_service.h"
#include "net/socket_interface.h"

namespace net {

using NetKey = QB::QBConstant::NetKey;

namespace {

// An error code the server sent that is not a whole number still fails the request.
constexpr int32_t kMalformedError = -1;

// Zero means no error, which is also the result when the data is not an object or has no error
// member. The number 3000000000 does not fit 32 bits and the string "5" is not a number, so both
// give kMalformedError.
int32_t ErrorCodeOf(const nlohmann::json& data, const std::string& key) {
  if (!data.is_object()) return 0;
  auto it = data.find(NetKey::Error);
  if (it == data.end()) return 0;
  if (it->is_number_integer()) {
    const auto value = it->get<int64_t>();
    if (value >= INT32_MIN && value <= INT32_MAX) return static_cast<int32_t>(value);
  }
  if (it->is_number_unsigned() && it->get<uint64_t>() <= INT32_MAX) return static_cast<int32_t>(it->get<uint64_t>());
  spdlog::warn("net: the answer to \"{}\" has an mError that is not a whole number: {}", key, it->dump());
  return kMalformedError;
}

}  // namespace

std::string CommandKey(std::string_view command, std::string_view timestamp) {
  // "findMail" with "7" gives "findMail_7", while an empty or "0" timestamp leaves the bare name.
  // The time command ignores its timestamp, so its answer matches whatever value it carries.
  if (command == NetKey::Time || timestamp.empty() || timestamp == "0") return std::string(command);
  return std::string(command) + "_" + std::string(timestamp);
}

std::string CommandService::GetKey(const NetData& request) {
  return CommandKey(request.Command, request.Index == 0 ? std::string() : std::to_string(request.Index));
}

bool CommandService::IsPending(std::string_view key) const {
  return std::any_of(mCommandList.begin(), mCommandList.end(), [&](const auto& p) { return p.first == key; });
}

// The entry leaves the list before anything is called, so a second answer with the same key finds
// no request, and the callback can send the same command again.
NetDataPtr CommandService::Take(std::string_view key) {
  auto it = std::find_if(mCommandList.begin(), mCommandList.end(), [&](const auto& p) { return p.first == key; });
  if (it == mCommandList.end()) return nullptr;
  NetDataPtr request = std::move(it->second);
  mCommandList.erase(it);
  return request;
}

void CommandService::Finish(NetData& request, bool success) {
  if (!success && delegate_) delegate_->ErrorCommand(request);
  // Moved out and cleared first, so finishing the same request again would not call it a second
  // time.
  NetData::Callback callback = std::move(request.CallBackFc);
  request.CallBackFc = nullptr;
  if (callback) callback(success ? CallBackStatus::CALL_SUCCESS : CallBackStatus::CALL_FAILED, request);
}

bool CommandService::CheckCommand(const NetDataPtr& request) {
  // Socket requests are not put on the pending list, so neither the duplicate check nor the
  // timeout here applies to them.
  if (request->RequestConnectType == ERequestConnectType::RCT_WSocket) return true;
  const std::string key = GetKey(*request);
  auto it = std::find_if(mCommandList.begin(), mCommandList.end(), [&](const auto& p) { return p.first == key; });
  if (it != mCommandList.end()) {
    NetData& pending = *it->second;
    // The pending request's age decides: a stale one must not block its command for ever.
    if (Now_() - pending.Time <= Timeout) {
      // The new request is dropped, but if it was not asynchronous the pending one stops being so
      // too.
      if (!request->Asyn) pending.Asyn = false;
      return false;
    }
    // Taken off the list before Finish, because the callback may add requests and invalidate the
    // iterator.
    NetDataPtr stale = std::move(it->second);
    mCommandList.erase(it);
    spdlog::info("net: \"{}\" replaces a request that waited {} ms", key, Now_() - stale->Time);
    stale->mErrorCode = kTransportError;
    Finish(*stale, false);
  }
  // Listed before it is sent, so that an answer can find it.
  mCommandList.emplace_back(key, request);
  return true;
}

bool CommandService::AddExecuteCommand(NetDataPtr request) {
  if (!request || request->Queue) return false;
  if (!CheckCommand(request)) return false;
  if (request->RequestStatus != ERequestStatus::RS_MYDATA) return true;  // kept, not sent
  Send(*request);
  return true;
}

void CommandService::Send(NetData& request) {
  switch (request.RequestConnectType) {
    case ERequestConnectType::RCT_Http:
      net_.HttpUrl(request);
      break;
    case ERequestConnectType::RCT_WSocket:
      if (socket_) socket_->SendMsg(request);
      break;
    default:
      break;
  }
}

void CommandService::AddExecuteCommand(std::string answer) {
  // Only queues the text; callbacks run later, from ExecuteCommand.
  if (!answer.empty()) mCommands.push_back(std::move(answer));
}

void CommandService::ExecuteCommand() {
  // Callbacks may send new requests and so queue new answers: those wait for the next tick.
  std::deque<std::string> answers;
  answers.swap(mCommands);
  for (const std::string& answer : answers) Dispatch(answer);
  CommandCheckAll();
}

void CommandService::Dispatch(const std::string& answer) {
  // With exceptions turned off, malformed text yields a discarded value, which fails the object
  // test below.
  const nlohmann::json root = nlohmann::json::parse(answer, nullptr, false);
  if (!root.is_object()) return;
  auto message = root.find(NetKey::ResponseMsg);
  if (message == root.end() || !message->is_object()) return;  // arrays are not dispatched
  auto command = message->find(NetKey::ActionName);
  if (command == message->end() || !command->is_string() || command->get_ref<const std::string&>().empty()) return;
  // The timestamp may arrive as text or as a whole number: 7 and "7" lead to the same key. Any
  // other type counts as none.
  std::string timestamp;
  if (auto ts = message->find(NetKey::TimeName); ts != message->end()) {
    if (ts->is_string())
      timestamp = ts->get<std::string>();
    else if (ts->is_number_integer())
      timestamp = std::to_string(ts->get<int64_t>());
  }
  const std::string key = CommandKey(command->get_ref<const std::string&>(), timestamp);
  NetDataPtr request = Take(key);
  // Nobody is waiting, for example because the request has already timed out, so the answer is
  // dropped.
  if (!request) return;
  const auto data = message->find(NetKey::NetData);
  const nlohmann::json noData;
  const nlohmann::json& dataValue = data == message->end() ? noData : *data;
  // The error is looked at before decoding, since a failed answer need not hold the record the
  // request expects.
  request->mErrorCode = ErrorCodeOf(dataValue, key);
  if (request->mErrorCode != 0) {
    Finish(*request, false);
    return;
  }
  if (!delegate_) {
    spdlog::error("CommandDelegate.Delegate is null");
  } else if (!delegate_->ExecuteCommand(*request, dataValue.is_null() ? std::string() : dataValue.dump())) {
    spdlog::warn("net: the answer data of \"{}\" is not what the request expects", key);
    request->mErrorCode = kMalformedError;
    Finish(*request, false);
    return;
  }
  Finish(*request, true);
}

void CommandService::CommandCheckAll() {
  const int64_t now = Now_();
  // Ends at most one overdue request per call, the first in list order; others wait for the next
  // one. Its callback may change the list, so the search does not go on afterwards. Requests with
  // status RS_NONE do not expire here.
  auto it = std::find_if(mCommandList.begin(), mCommandList.end(), [&](const auto& p) {
    return p.second->RequestStatus != ERequestStatus::RS_NONE && now - p.second->Time > request_timeout_ms_;
  });
  if (it == mCommandList.end()) return;
  NetDataPtr request = std::move(it->second);
  spdlog::warn("net: \"{}\" had no answer within {} ms", it->first, request_timeout_ms_);
  mCommandList.erase(it);
  request->mErrorCode = kTransportError;
  Finish(*request, false);
}

}  // namespace net
