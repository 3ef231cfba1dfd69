#pragma once
// The game's HTTP client: libcurl's multi interface, driven from the frame tick (Poll never
// blocks), so every answer arrives on the main thread. Only http and https, no redirects (a
// captive portal's redirect is an answer, not a place to go), a time limit per transfer and a
// size cap on what is kept. An answer goes to memory or, for downloads, to an open file.
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace net {

struct HttpRequest {
  std::string url;
  std::optional<std::string> body;  // present: POST as a form, absent: GET
  std::vector<std::pair<std::string, std::string>> headers;
  long timeoutMs = 5000;
  std::size_t maxBytes = 1u << 20;  // a larger answer fails the transfer
  bool failOnHttpError = true;      // 4xx and 5xx are failures
  std::FILE* file = nullptr;        // not null: the answer is written here (not owned)
};

struct HttpEvent {
  enum class Kind { Start, Progress, Done };
  Kind kind = Kind::Done;
  int serial = 0;
  int64_t total = 0;    // bytes announced by the server, 0 when unknown
  int64_t current = 0;  // bytes received so far
  // Done only:
  bool ok = false;
  long status = 0;
  std::string body;
  std::string error;
};

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The transfer's serial id (from 1), or 0 when curl refused to start it.
  int Start(HttpRequest request);
  void Cancel(int serial);
  // Moves every transfer on as far as it goes without waiting and reports what happened.
  std::vector<HttpEvent> Poll();
  std::size_t InFlight() const { return transfers_.size(); }

 private:
  struct Transfer;
  void* multi_ = nullptr;
  int next_serial_ = 1;
  std::map<int, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace net
