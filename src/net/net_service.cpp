/*
 * Sends commands, outside pages and custom web requests over the HTTP client and routes what comes
 * back. A started request waits under its serial in one of two maps; its Done event takes the
 * entry out and ends in a custom request's callback or in an answer text for the sink. Failures of
 * commands, before or after sending, go to that same sink. InitData has to run first: until then
 * there is no sink, and answers are dropped.
 */
#include "net/net_service.h"

#include <spdlog/spdlog.h>

#include "framework/qb_constant.h"
#include "net/net_settings.h"

namespace net {

using NetKey = QB::QBConstant::NetKey;

namespace {

// Text of white space alone gives an empty string before last is used. For " ok\r\n" first is 1
// and last is 2, so two characters are kept.
std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// Keeps a pointer to config, which must outlive this service. The address is chosen last because
// SetServerUrl reads config_.
void NetService::InitData(const QB::QBConfigData& config, long timeoutMs, AnswerSink answers) {
  config_ = &config;
  timeout_ms_ = timeoutMs;
  answers_ = std::move(answers);
  SetServerUrl({});
}

void NetService::SetServerUrl(std::string_view url) {
  // Before InitData there is no table to consult, so the given address is used alone; "OnlineUrl"
  // then only names the key in the log.
  mServerUrl = config_ ? SelectServerUrl(url, *config_) : NormalizeServerUrl(url, "OnlineUrl");
  spdlog::info("=[{}]=", mServerUrl);
}

void NetService::Answer(const Attached& attached, const nlohmann::json& data) {
  // ordered_json writes the keys in the order they are set here; plain json would sort them.
  nlohmann::ordered_json message;
  message[NetKey::ActionName] = attached.command;
  message[NetKey::TimeName] = attached.timestamp;
  message[NetKey::NetData] = data;
  nlohmann::ordered_json answer;
  answer[NetKey::ResponseMsg] = std::move(message);
  if (answers_) answers_(answer.dump());
}

void NetService::Fail(const Attached& attached, const std::string& message) {
  spdlog::warn("request failed: {}", message);
  // The inner pair starts with a string, so nlohmann builds an object with one member, not an
  // array.
  Answer(attached, {{std::string(NetKey::Error), kTransportError}});
}

void NetService::HttpUrl(NetData& request) {
  // Copied before anything can go wrong, since each failure below needs it to build its answer.
  // Index, as text, serves as the answer's timestamp.
  Attached attached{request.Command, std::to_string(request.Index), request.ThirdPartyUrl, request.Expect};
  // A UrlStr replaces the server for this request only. It is not normalized here, so for a
  // command it must bring its own trailing "/": the command name is appended directly.
  const std::string base = request.UrlStr.empty() ? mServerUrl : request.UrlStr;
  const auto text = Serialize(request, envelope, now_ ? now_() : 0);
  if (base.empty()) {
    // No server configured: nothing leaves the machine, and the request ends at the next tick.
    Fail(attached, "\"" + request.Command + "\": no server is configured");
    return;
  }
  if (!text) {
    Fail(attached, "\"" + request.Command + "\": its data is not JSON");
    return;
  }
  HttpRequest http;
  http.timeoutMs = timeout_ms_;
  http.headers.emplace_back(std::string(NetKey::AcceptEncoding), std::string(kLibEncoding));
  if (request.ThirdPartyUrl) {
    http.url = base;
    http.maxBytes = kMaxPageBytes;
    // The probe judges the status itself: a portal's 302 or 200 is an answer to look at.
    http.failOnHttpError = !request.Expect.has_value();
  } else {
    http.url = base + request.Command + ".action";
    http.body = EncodeRequestBody(*text);
    // The answer is Base64 of gzip: a third more than the gzip bytes, which are capped below it.
    http.maxBytes = kMaxInflatedBytes;
    if (showNetLog) {
      spdlog::info("raw answer: {}", *text);
      spdlog::info("{}?{}={}", http.url, NetKey::RequestMsg, *text);
      // Skips the key and the "=" after it, leaving the encoded data alone.
      spdlog::info("data base64 = {}", http.body->substr(NetKey::RequestMsg.size() + 1));
      spdlog::info("postData={}", *http.body);
    }
  }
  const int serial = http_.Start(std::move(http));
  if (serial == 0) {
    Fail(attached, "\"" + request.Command + "\": the request could not be started");
    return;
  }
  // Events come out of a later Poll, so the entry is in place before the Done event looks for it.
  mNetRequestDict.emplace(serial, std::move(attached));
}

// Exactly one "#" splits the text: "login#a=1" posts "a=1" to the command "login". With none or
// several, as in "a#b#c", the whole text is the command and goes out as a GET.
void NetService::HttpUrl(std::string_view commandAndBody) {
  const auto hash = commandAndBody.find('#');
  HttpRequest http;
  http.timeoutMs = timeout_ms_;
  http.headers.emplace_back(std::string(NetKey::AcceptEncoding), std::string(kLibEncoding));
  std::string command(commandAndBody);
  if (hash != std::string_view::npos && commandAndBody.find('#', hash + 1) == std::string_view::npos) {
    command = std::string(commandAndBody.substr(0, hash));
    http.body = std::string(commandAndBody.substr(hash + 1));
    spdlog::info(">>>>{}", *http.body);
  }
  if (mServerUrl.empty()) {
    spdlog::info("net: \"{}\" not sent: no server is configured", command);
    return;
  }
  http.url = mServerUrl + command + ".action";
  http_.Start(std::move(http));  // nobody waits for its answer
}

// Returns the serial, or 0 when nothing was started. In the failure cases the request's Fail runs
// before this returns, with serial 0 in its result; a null request gets no callback.
int NetService::CustomRequest(std::shared_ptr<CustomWebRequest> request) {
  if (!request) return 0;
  if (!IsWebAddress(request->URL)) {
    request->Fail({0, 0, {}, "not an http or https address: " + request->URL});
    return 0;
  }
  HttpRequest http;
  http.url = request->URL;
  http.timeoutMs = timeout_ms_;
  http.maxBytes = 8u << 20;
  http.headers.emplace_back(std::string(NetKey::AcceptEncoding), std::string(kLibEncoding));
  const int serial = http_.Start(std::move(http));
  if (serial == 0) {
    request->Fail({0, 0, {}, "the request could not be started"});
    return 0;
  }
  mCustomWebRequestDict.emplace(serial, std::move(request));
  return serial;
}

bool NetService::OnHttpEvent(const HttpEvent& event) {
  // Start and Progress events are claimed but not acted on, so the caller does not offer them
  // elsewhere.
  if (event.kind != HttpEvent::Kind::Done)
    return mNetRequestDict.count(event.serial) || mCustomWebRequestDict.count(event.serial);
  if (auto it = mCustomWebRequestDict.find(event.serial); it != mCustomWebRequestDict.end()) {
    auto request = std::move(it->second);
    // The entry is gone before the callback runs, so a callback that starts another request no
    // longer finds this one counted in InFlight.
    mCustomWebRequestDict.erase(it);
    const WebRequestResult result{event.serial, event.status, event.body, event.error};
    event.ok ? request->Succeed(result) : request->Fail(result);
    return true;
  }
  auto it = mNetRequestDict.find(event.serial);
  if (it == mNetRequestDict.end()) return false;
  const Attached attached = std::move(it->second);
  mNetRequestDict.erase(it);
  OnCommandDone(attached, event);
  return true;
}

void NetService::OnCommandDone(const Attached& attached, const HttpEvent& event) {
  if (!event.ok) {
    Fail(attached, "\"" + attached.command + "\": " + event.error);
    return;
  }
  if (attached.thirdParty) {
    // A page that must say something in particular: a captive portal's login page or redirect
    // is not the internet.
    if (attached.expect) {
      if (event.status != attached.expect->status) {
        Fail(attached, "\"" + attached.command + "\": the page answered status " + std::to_string(event.status) +
                           ", not " + std::to_string(attached.expect->status));
        return;
      }
      // Both sides are trimmed, so "ok\n" matches "ok". An empty page passes too when the expected
      // text is empty; the check for an empty body applies only without an expectation.
      if (Trim(event.body) != Trim(attached.expect->body)) {
        Fail(attached, "\"" + attached.command + "\": the page did not answer the expected text");
        return;
      }
    } else if (event.body.empty()) {
      return;  // an empty answer: the request times out
    }
    Answer(attached, {{"mValue", ""}});
    return;
  }
  if (event.body.empty()) return;  // the request times out
  DecodedAnswer decoded = DecodeAnswerBody(event.body);
  if (!decoded.text) {
    Fail(attached, "\"" + attached.command + "\": " + decoded.error);
    return;
  }
  if (showNetLog) spdlog::info("responseJson：{}", *decoded.text);
  // The decoded text goes on as received, without a new envelope. It is moved out, so the log line
  // has to come first.
  if (answers_) answers_(std::move(*decoded.text));
}

}  // namespace net
