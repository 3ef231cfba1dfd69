/*
 * Runs coroutines as tasks that are resumed at fixed points of a frame. Start wraps a coroutine in
 * a RoutineTask and runs it to its first wait; WaitAwaiter notes on the task what it waits for,
 * and the Resume methods give ResumeWhere a test for which waits are due. Stop and StopAllOf only
 * mark tasks done. depth_ counts the Start and ResumeWhere calls in progress, and these methods
 * sweep dead tasks only when it is zero, so a running coroutine frame is not destroyed under
 * itself.
 */
#include "engine/core/routine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

// Rethrows to learn the type, then swallows the exception. The coroutine goes on to its final
// suspend point and nothing escapes from resume(), so the other tasks of the pass still run.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    spdlog::error("routine stopped by an exception: {}", e.what());
  } catch (...) {
    spdlog::error("routine stopped by an exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    // Without this both objects would destroy the same coroutine frame.
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// Awaiting a routine inside another keeps both on one task. `current` moves to the child so that
// later resumes enter the innermost coroutine, and returning h_ starts the child at once without
// deepening the call stack.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept {
  auto& child = h_.promise();
  child.parent = awaiting;
  child.task = awaiting.promise().task;
  child.task->current = h_;
  return h_;
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  RoutineTask& t = *h.promise().task;
  t.current = h;
  t.wait = kind;
  const Time& time = t.runner->time();
  t.frame = time.FrameCount();
  // Deadlines are absolute: 0.5 seconds asked for at game time 12 gives 12.5.
  if (kind == WaitKind::GameTime) t.until = time.GameTime() + seconds;
  if (kind == WaitKind::RealTime) t.until = time.RealTime() + seconds;
  t.predicate = std::move(predicate);
}

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineId RoutineRunner::Start(Routine routine, Component* owner) {
  // From here the task owns the coroutine frame, and Sweep destroys it through `root`.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto task = std::make_unique<detail::RoutineTask>();
  task->root = h;
  task->current = h;
  task->owner = owner;
  task->id = next_id_++;
  task->runner = this;
  h.promise().task = task.get();
  detail::RoutineTask& t = *task;
  tasks_.push_back(std::move(task));
  // Copied before running, since Sweep may free the task before the return.
  const RoutineId id{t.id};
  ++depth_;
  Run(t);  // runs to its first wait, like a plain call would
  --depth_;
  if (depth_ == 0) Sweep();
  return id;
}

void RoutineRunner::Run(detail::RoutineTask& t) {
  if (t.done) return;
  // None of the Resume tests accepts Start, so a task that records no new wait is not resumed
  // again on its old one.
  t.wait = detail::WaitKind::Start;
  t.current.resume();
}

// A routine that stops itself runs on to its next suspension, as it is only marked here. An
// unknown id does nothing.
void RoutineRunner::Stop(RoutineId id) {
  for (auto& t : tasks_)
    if (t->id == id.value) t->done = true;
  if (depth_ == 0) Sweep();
}

void RoutineRunner::StopAllOf(const Component* owner) {
  for (auto& t : tasks_)
    if (t->owner.Get() == owner) t->done = true;
  if (depth_ == 0) Sweep();
}

void RoutineRunner::StopAll() {
  for (auto& t : tasks_) t->done = true;
  Sweep();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [&](const auto& t) { return t->id == id.value && !t->done; });
}

std::size_t RoutineRunner::Count() const {
  return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->done; }));
}

void RoutineRunner::Sweep() {
  // Destroying a frame may run destructors that start or stop routines; take the dead ones out first.
  std::vector<std::unique_ptr<detail::RoutineTask>> dead;
  // A null owner counts as dead, so a routine started without one gets no further than its first
  // wait.
  for (auto& t : tasks_)
    if (t->done || !t->owner) dead.push_back(std::move(t));
  tasks_.erase(std::remove(tasks_.begin(), tasks_.end(), nullptr), tasks_.end());
  // The root is enough: a Routine held in that coroutine frame is destroyed with it through
  // ~Routine.
  for (auto& t : dead) t->root.destroy();
}

void RoutineRunner::ResumeWhere(const std::function<bool(detail::RoutineTask&)>& due) {
  ++depth_;
  // Routines started during this pass wait for the next one.
  const std::size_t n = tasks_.size();
  // The second bound covers a list that shrinks during the pass, as StopAll sweeps at any depth.
  for (std::size_t i = 0; i < n && i < tasks_.size(); ++i) {
    detail::RoutineTask& t = *tasks_[i];
    if (t.done) continue;
    // An inactive owner ends its routines for good; they do not pause and continue later.
    if (!t.owner || !t.owner->gameObject().ActiveInHierarchy()) {
      t.done = true;
      continue;
    }
    if (due(t)) Run(t);
  }
  --depth_;
  if (depth_ == 0) Sweep();
}

void RoutineRunner::ResumeAfterFixedStep() {
  ResumeWhere([](detail::RoutineTask& t) { return t.wait == detail::WaitKind::FixedStep; });
}

void RoutineRunner::ResumeAfterUpdate() {
  const std::int64_t frame = time_.FrameCount();
  const double game = time_.GameTime();
  const double real = time_.RealTime();
  ResumeWhere([&](detail::RoutineTask& t) {
    switch (t.wait) {
      case detail::WaitKind::NextFrame:
        // Strictly less, so a wait noted in frame 7 is due in frame 8 and not later in frame 7.
        return t.frame < frame;
      case detail::WaitKind::GameTime:
        // The small margin keeps a clock that rounding left just under the deadline from costing
        // one more frame.
        return game + 1e-9 >= t.until;
      case detail::WaitKind::RealTime:
        return real + 1e-9 >= t.until;
      case detail::WaitKind::Until:
        // An empty predicate is due at once, where calling it would throw.
        return !t.predicate || t.predicate();
      default:
        return false;
    }
  });
}

void RoutineRunner::ResumeEndOfFrame() {
  ResumeWhere([](detail::RoutineTask& t) { return t.wait == detail::WaitKind::EndOfFrame; });
}

}  // namespace engine
