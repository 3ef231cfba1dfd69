#pragma once
// A plain GET of an address (pictures for the UI utilities) with two one-shot callbacks: each runs
// at most once and is dropped when it has run.
#include <functional>
#include <string>

namespace net {

struct WebRequestResult {
  int serial = 0;
  long status = 0;
  std::string body;   // success
  std::string error;  // failure
};

class CustomWebRequest {
 public:
  using Callback = std::function<void(const WebRequestResult&)>;
  CustomWebRequest(std::string url, Callback succeed, Callback fail)
      : URL(std::move(url)), succeed_(std::move(succeed)), fail_(std::move(fail)) {}

  void Succeed(const WebRequestResult& result) { Run(succeed_, result); }
  void Fail(const WebRequestResult& result) { Run(fail_, result); }

  std::string URL;

 private:
  static void Run(Callback& callback, const WebRequestResult& result) {
    Callback once = std::move(callback);
    callback = nullptr;
    if (once) once(result);
  }
  Callback succeed_;
  Callback fail_;
};

}  // namespace net
