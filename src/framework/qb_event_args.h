#pragma once
// The framework's general event argument: an event id, a key naming what happened and any user
// data. Instances come from a small pool, so firing events does not allocate once it is warm.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QB {

class QBEventArgs {
 public:
  int32_t Id = 0;
  std::string EventType;
  std::any UserData;

  // Fills this instance; returns it for chaining.
  QBEventArgs& Create(int32_t eventId, std::string eventType, std::any userData);
  void Clear();
};

// Hands out cleared QBEventArgs and takes them back.
class QBEventArgsPool {
 public:
  std::unique_ptr<QBEventArgs> Acquire();
  void Release(std::unique_ptr<QBEventArgs> args);
  std::size_t FreeCount() const { return free_.size(); }

 private:
  static constexpr std::size_t kMaxFree = 64;
  std::vector<std::unique_ptr<QBEventArgs>> free_;
};

}  // namespace QB
