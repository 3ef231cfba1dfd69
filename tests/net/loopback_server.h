#pragma once
// A game server for tests, on an ephemeral port of 127.0.0.1 (nothing leaves the machine). It
// speaks the command protocol (POST /<command>.action with requestMsg=Base64(gzip(envelope)),
// answers Base64(gzip(JSON))), serves a probe page and files, and can be told to misbehave: delay
// every answer, fail with 500, drop the connection mid-answer, answer like a captive portal, or
// send a gzip bomb. Stops (and wakes delayed answers) when destroyed.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

namespace net_test {

enum class Mode { Normal, Delay, Fail500, Drop, CaptivePortal, GzipBomb };

struct ReceivedCommand {
  std::string command;
  std::string libEncoding;  // the "lib-encoding" header
  std::string rawBody;
  nlohmann::ordered_json envelope;  // null when the body did not decode
};

class LoopbackServer {
 public:
  static constexpr const char* kProbeBody = "crestline-online";

  LoopbackServer();
  ~LoopbackServer();

  int Port() const { return port_; }
  std::string Url(const std::string& path = "/") const;

  void SetMode(Mode mode, int delayMs = 0);
  // The "mData" of the answers to `command` (default: a small record per known command).
  void SetAnswer(const std::string& command, nlohmann::json data);
  void SetFile(const std::string& name, std::string bytes);

  int RequestCount() const { return requests_.load(); }
  std::vector<ReceivedCommand> Commands() const;

 private:
  void Routes();
  // Waits `ms` or until the server stops.
  void Sleep(int ms);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  Mode mode_ = Mode::Normal;
  int delay_ms_ = 0;
  std::map<std::string, nlohmann::json> answers_;
  std::map<std::string, std::string> files_;
  std::vector<ReceivedCommand> commands_;
  std::string bomb_;
};

}  // namespace net_test
