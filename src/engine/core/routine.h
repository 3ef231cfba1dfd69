#pragma once
// Routines: C++20 coroutines that wait across frames, owned by a component.
//
//   engine::Routine Blink(float every) {
//     for (;;) { Toggle(); co_await engine::WaitSeconds(every); }
//   }
//   StartRoutine(Blink(0.5f));          // inside a component; runs at once up to its first wait
//
// Awaitables: WaitSeconds (game time: stretched by the time scale, standing still at 0),
// WaitRealSeconds (unscaled), NextFrame (resumes after the next frame's Update), EndOfFrame
// (after this frame's LateUpdate and drawing), NextFixedStep (after the next physics step),
// WaitUntil(predicate) (checked after each Update), and another Routine (runs it to the end).
// A routine stops when its component is destroyed or its object is deactivated, or when
// stopped by handle; its frame is then destroyed, running the destructors of its locals.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
class RoutineRunner;

namespace detail {

enum class WaitKind { Start, NextFrame, GameTime, RealTime, EndOfFrame, FixedStep, Until };

struct RoutineTask {
  std::coroutine_handle<> root;
  std::coroutine_handle<> current;  // innermost running routine
  WaitKind wait = WaitKind::Start;
  double until = 0;
  std::int64_t frame = 0;  // frame in which the wait began
  std::function<bool()> predicate;
  Ref<Component> owner;
  std::uint64_t id = 0;
  bool done = false;
  RoutineRunner* runner = nullptr;
};

}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineTask* task = nullptr;
    std::coroutine_handle<> parent;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.parent) {
          p.task->current = p.parent;
          return p.parent;
        }
        p.task->done = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine runs it to its end inside the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept;
  void await_resume() const noexcept {}

  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

namespace detail {
// Base of the waits: records what the task waits for and suspends.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitSeconds(double seconds) { return {detail::WaitKind::GameTime, seconds, {}}; }
inline detail::WaitAwaiter WaitRealSeconds(double seconds) { return {detail::WaitKind::RealTime, seconds, {}}; }
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame, 0, {}}; }
inline detail::WaitAwaiter EndOfFrame() { return {detail::WaitKind::EndOfFrame, 0, {}}; }
inline detail::WaitAwaiter NextFixedStep() { return {detail::WaitKind::FixedStep, 0, {}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {detail::WaitKind::Until, 0, std::move(predicate)};
}

// Handle of a started routine; a default one refers to nothing.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

class Time;

// Runs the routines of one scene; the scene resumes them at the matching points of the frame.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time) : time_(time) {}
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  RoutineId Start(Routine routine, Component* owner);
  void Stop(RoutineId id);
  void StopAllOf(const Component* owner);
  void StopAll();
  bool IsRunning(RoutineId id) const;
  std::size_t Count() const;

  void ResumeAfterFixedStep();
  void ResumeAfterUpdate();
  void ResumeEndOfFrame();

  const Time& time() const { return time_; }

 private:
  void ResumeWhere(const std::function<bool(detail::RoutineTask&)>& due);
  void Run(detail::RoutineTask& t);
  void Sweep();

  const Time& time_;
  std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
  std::uint64_t next_id_ = 1;
  int depth_ = 0;  // resume nesting; sweeping waits until the outermost pass ends
};

}  // namespace engine
