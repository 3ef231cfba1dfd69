#pragma once
// Turns one request into one HTTP request and its outcome into an answer text for the command
// service. A command is posted to "<server>/<command>.action" as "requestMsg=" + Base64(gzip(
// envelope)); an outside page (ThirdPartyUrl) is a plain GET of its address. Every request
// carries the header "lib-encoding: libPondlyZip". Failures of any kind come back as the answer
// {"responseMsg": {"mCommand", "mTimestamp", "mData": {"mError": -404}}}, so the caller sees
// each request end exactly once.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/qb_config_data.h"
#include "net/custom_web_request.h"
#include "net/envelope.h"
#include "net/http_client.h"
#include "net/net_data.h"
#include "net/wire_codec.h"

namespace net {

inline constexpr int32_t kTransportError = -404;
inline constexpr std::string_view kLibEncoding = "libPondlyZip";
// What an outside page may send at most (the probe reads only a few bytes of it).
inline constexpr std::size_t kMaxPageBytes = 256u << 10;

class NetService {
 public:
  using AnswerSink = std::function<void(std::string answer)>;
  using Now = std::function<int64_t()>;

  NetService(HttpClient& http, Now now) : http_(http), now_(std::move(now)) {}

  // The server address from the configuration; answers go to `answers` (the command service).
  void InitData(const QB::QBConfigData& config, long timeoutMs, AnswerSink answers);
  void SetServerUrl(std::string_view url);
  const std::string& ServerUrl() const { return mServerUrl; }
  long TimeoutMs() const { return timeout_ms_; }

  void HttpUrl(NetData& request);
  // "command#body": posts body to the command's address; any other text sends no body.
  void HttpUrl(std::string_view commandAndBody);
  int CustomRequest(std::shared_ptr<CustomWebRequest> request);

  // The transport's events for requests of this service; false for serials it does not own.
  bool OnHttpEvent(const HttpEvent& event);
  std::size_t InFlight() const { return mNetRequestDict.size() + mCustomWebRequestDict.size(); }

  EnvelopeContext envelope;
  bool showNetLog = false;

 private:
  // What goes with a request in flight, to build its answer text.
  struct Attached {
    std::string command;
    std::string timestamp;
    bool thirdParty = false;
    std::optional<PageExpectation> expect;
  };
  void Answer(const Attached& attached, const nlohmann::json& data);
  void Fail(const Attached& attached, const std::string& message);
  void OnCommandDone(const Attached& attached, const HttpEvent& event);

  HttpClient& http_;
  Now now_;
  const QB::QBConfigData* config_ = nullptr;
  AnswerSink answers_;
  long timeout_ms_ = 5000;
  std::string mServerUrl;
  std::map<int, std::shared_ptr<CustomWebRequest>> mCustomWebRequestDict;
  std::map<int, Attached> mNetRequestDict;
};

}  // namespace net
