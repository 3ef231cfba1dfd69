#pragma once
// One-shot and repeating timers on game time (or real time), cancellable by id. A timer with an
// owner is dropped quietly once the owner is destroyed. Callbacks run after the frame's Update.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Time;

struct TimerId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const TimerId&) const = default;
};

class Timers {
 public:
  explicit Timers(const Time& time) : time_(time) {}

  // Calls fn once after `seconds`.
  TimerId After(double seconds, std::function<void()> fn, const Object* owner = nullptr, bool real_time = false);
  // Calls fn every `interval` seconds, `times` times (negative: until cancelled). A long frame
  // fires every interval that passed, in order.
  TimerId Every(double interval, std::function<void()> fn, int times = -1, const Object* owner = nullptr,
                bool real_time = false);
  bool Cancel(TimerId id);
  void CancelAllOf(const Object* owner);
  void CancelAll();
  bool IsActive(TimerId id) const;
  // Seconds until the timer fires next (0 when it is not active).
  double Remaining(TimerId id) const;
  std::size_t Count() const;

  void Tick();

 private:
  struct Entry {
    std::uint64_t id;
    double next;
    double interval;
    int left;  // negative: endless
    bool real_time;
    bool has_owner;
    Ref<Object> owner;
    std::function<void()> fn;
    bool cancelled = false;
  };
  double Now(bool real_time) const;

  const Time& time_;
  std::vector<Entry> entries_;
  std::uint64_t next_id_ = 1;
  bool ticking_ = false;
};

}  // namespace engine
