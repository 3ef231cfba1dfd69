/*
 * Runs an HTTP server on a thread of its own and answers game commands, probe requests and file
 * downloads from state that the test sets. Handlers run on the server's threads, so the mode, the
 * answers, the files and the recorded commands are shared with the test under one mutex, while the
 * request count is atomic. The command, probe and file routes first apply the current mode, which
 * may answer in their place, and then build the normal answer. Routes must be registered before
 * listening starts, and delayed handlers must be woken before the server thread is joined.
 */
#include "loopback_server.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>

#include "net/wire_codec.h"

namespace net_test {

namespace {

// Used when the test set no answer for the command. A command not listed here gets an empty
// object, so it still receives a well-formed answer.
nlohmann::json DefaultAnswer(const std::string& command) {
  if (command == "time") return 1766534400000;
  if (command == "findCondition")
    return nlohmann::json::array({{{"mId", 1}, {"mValue", 5}}, {{"mId", 2}, {"mValue", 9}}});
  if (command == "findDictionaryApi") return {{"greeting", "hello"}};
  if (command == "findNotice")
    return nlohmann::json::array({{{"mId", "n1"}, {"mContent", "Welcome"}, {"mReward", "100"}, {"mDate", 1766534400}}});
  if (command == "findMail" || command == "checkMail")
    return nlohmann::json::array({{{"mId", "m1"}, {"mType", 1}, {"mTitle", "Hi"}, {"mReceive", 0}}});
  return nlohmann::json::object();
}

// Compress first, then Base64. The command route undoes a request body in the opposite order.
std::string Encode(const std::string& json) { return net::Base64Encode(net::Gzip(json)); }

}  // namespace

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
  // A proxy of the machine's environment must not stand between a test and this server (the game
  // processes a test starts inherit this too).
  ::setenv("no_proxy", "127.0.0.1,localhost", 1);
  ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
  Routes();
  // Binding before the thread starts means `port_` is final before a handler or a caller of Url
  // can read it.
  port_ = server_->bind_to_any_port("127.0.0.1");
  // listen_after_bind blocks until the server stops, so it needs its own thread. The constructor
  // then waits for the running state, so a test can send, or destroy the server, at once.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  {
    // Set under the lock so that a handler between checking `stopping_` and going to sleep cannot
    // miss the wake-up. Without the wake-up, the join below would wait for the whole delay.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::SetMode(Mode mode, int delayMs) {
  std::lock_guard lock(mutex_);
  mode_ = mode;
  delay_ms_ = delayMs;
}

void LoopbackServer::SetAnswer(const std::string& command, nlohmann::json data) {
  std::lock_guard lock(mutex_);
  answers_[command] = std::move(data);
}

void LoopbackServer::SetFile(const std::string& name, std::string bytes) {
  std::lock_guard lock(mutex_);
  files_[name] = std::move(bytes);
}

std::vector<ReceivedCommand> LoopbackServer::Commands() const {
  std::lock_guard lock(mutex_);
  return commands_;
}

void LoopbackServer::Sleep(int ms) {
  std::unique_lock lock(mutex_);
  // The wait releases the mutex, so other requests and the setters go on during a delay. It
  // returns at once if the server is already stopping.
  wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void LoopbackServer::Routes() {
  // Every route first plays the mode; true when the mode already answered.
  auto misbehave = [this](httplib::Response& res) {
    // Counted before the mode is applied, so failed, dropped and delayed requests are included in
    // RequestCount.
    ++requests_;
    Mode mode;
    int delay;
    {
      // Copies the settings and lets go of the lock before the switch, because Sleep and the
      // GzipBomb case lock the same mutex again.
      std::lock_guard lock(mutex_);
      mode = mode_;
      delay = delay_ms_;
    }
    switch (mode) {
      case Mode::Delay:
        Sleep(delay);
        return false;
      case Mode::Fail500:
        res.status = 500;
        res.set_content("server error", "text/plain");
        return true;
      case Mode::Drop:
        // Announces 1000 bytes, sends 10, then closes the connection.
        res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
          // The first call has offset 0 and writes 10 bytes. The next has offset 10 and returns
          // false, which makes httplib give up on the remaining 990.
          if (offset == 0) sink.write("0123456789", 10);
          return offset == 0;
        });
        return true;
      case Mode::CaptivePortal:
        res.status = 200;
        res.set_content("<html><body>Sign in to the hotel network</body></html>", "text/html");
        return true;
      case Mode::GzipBomb: {
        std::lock_guard lock(mutex_);
        // Built at first use and kept, since compressing it is slow. The lock keeps two requests
        // from building it at once.
        if (bomb_.empty()) bomb_ = Encode(std::string(64u << 20, ' '));  // 64 MiB of blanks, ~90 KB on the wire
        res.set_content(bomb_, "text/plain");
        return true;
      }
      case Mode::Normal:
        return false;
    }
    return false;
  };

  server_->Post(R"(/(\w+)\.action)", [this, misbehave](const httplib::Request& req, httplib::Response& res) {
    if (misbehave(res)) return;
    ReceivedCommand received;
    received.command = req.matches[1];
    received.libEncoding = req.get_header_value("lib-encoding");
    received.rawBody = req.body;
    const std::string prefix = "requestMsg=";
    // True when the body starts with the prefix. If a later decoding step fails, the envelope
    // stays null and the command is still recorded and answered.
    if (req.body.rfind(prefix, 0) == 0)
      if (auto zipped = net::Base64Decode(std::string_view(req.body).substr(prefix.size())))
        if (auto text = net::Gunzip(*zipped)) received.envelope = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (received.envelope.is_discarded()) received.envelope = nullptr;
    nlohmann::json data;
    {
      // The command is recorded before its answer goes out, so a test that has seen the answer
      // finds it in Commands().
      std::lock_guard lock(mutex_);
      commands_.push_back(received);
      auto it = answers_.find(received.command);
      data = it != answers_.end() ? it->second : DefaultAnswer(received.command);
    }
    nlohmann::ordered_json message;
    message["mCommand"] = received.command;
    // Echoes the timestamp, by which the client finds the request an answer belongs to. It is
    // empty when the body did not decode.
    message["mTimestamp"] = received.envelope.is_object() ? received.envelope.value("mTimestamp", "") : "";
    message["mData"] = data;
    res.set_content(Encode(nlohmann::ordered_json{{"responseMsg", message}}.dump()), "text/plain");
  });

  server_->Get("/probe", [misbehave](const httplib::Request&, httplib::Response& res) {
    if (misbehave(res)) return;
    res.set_content(kProbeBody, "text/plain");
  });
  // A portal that redirects to its login page instead of answering.
  server_->Get("/portal-redirect", [this](const httplib::Request&, httplib::Response& res) {
    // This route counts its own request and does not apply the mode, so it redirects whatever
    // SetMode was given.
    ++requests_;
    res.set_redirect("http://127.0.0.1:" + std::to_string(port_) + "/login");
  });

  // The pattern also takes slashes, so a file set as "good/a.dat" is served at /files/good/a.dat.
  server_->Get(R"(/files/(.+))", [this, misbehave](const httplib::Request& req, httplib::Response& res) {
    if (misbehave(res)) return;
    std::string bytes;
    {
      std::lock_guard lock(mutex_);
      auto it = files_.find(req.matches[1]);
      if (it == files_.end()) {
        res.status = 404;
        return;
      }
      bytes = it->second;
    }
    res.set_content(bytes, "application/octet-stream");
  });
}

}  // namespace net_test
