/*
 * Timers sit in one vector, and Tick fires those whose due time has been reached on their own
 * clock, game or real. Cancelling only marks an entry; Tick erases marked entries after its loop,
 * so indices stay valid while callbacks add or cancel timers. An owned timer is dropped once its
 * owner reference is empty.
 */
#include "engine/core/timers.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

double Timers::Now(bool real_time) const { return real_time ? time_.RealTime() : time_.GameTime(); }

TimerId Timers::After(double seconds, std::function<void()> fn, const Object* owner, bool real_time) {
  return Every(seconds, std::move(fn), 1, owner, real_time);
}

TimerId Timers::Every(double interval, std::function<void()> fn, int times, const Object* owner, bool real_time) {
  // A negative count repeats until cancelled, since Tick only decrements positive counts.
  if (times == 0 || !fn) return {};
  const std::uint64_t id = next_id_++;
  Entry e{id,
          Now(real_time) + std::max(0.0, interval),
          std::max(0.0, interval),
          times,
          real_time,
          owner != nullptr,
          Ref<Object>(const_cast<Object*>(owner)),
          std::move(fn)};
  entries_.push_back(std::move(e));
  return TimerId{id};
}

bool Timers::Cancel(TimerId id) {
  for (auto& e : entries_)
    if (e.id == id.value && !e.cancelled) {
      e.cancelled = true;
      return true;
    }
  return false;
}

void Timers::CancelAllOf(const Object* owner) {
  for (auto& e : entries_)
    if (e.has_owner && e.owner.Get() == owner) e.cancelled = true;
}

void Timers::CancelAll() {
  for (auto& e : entries_) e.cancelled = true;
}

bool Timers::IsActive(TimerId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == id.value && !e.cancelled && !(e.has_owner && !e.owner); });
}

double Timers::Remaining(TimerId id) const {
  for (const auto& e : entries_)
    if (e.id == id.value && !e.cancelled) return std::max(0.0, e.next - Now(e.real_time));
  return 0;
}

std::size_t Timers::Count() const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled && !(e.has_owner && !e.owner); }));
}

void Timers::Tick() {
  // A callback that calls Tick returns here, so passes never nest.
  if (ticking_) return;
  ticking_ = true;
  // Timers added by callbacks are appended and wait for the next tick.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Fire at most a bounded number of intervals of one timer per tick.
    for (int guard = 0; guard < 1000; ++guard) {
      Entry& e = entries_[i];
      if (e.cancelled || (e.has_owner && !e.owner)) {
        e.cancelled = true;
        break;
      }
      if (Now(e.real_time) + 1e-9 < e.next) break;
      if (e.left > 0) --e.left;
      // Marked before the callback runs, so IsActive is already false inside a timer's last call.
      if (e.left == 0) e.cancelled = true;
      // Steps from the due time, not from now, so late ticks catch up without drift: with interval
      // 0.5 and due time 1.0, a tick at 2.1 fires for 1.0, 1.5 and 2.0 and leaves 2.5.
      e.next += e.interval > 0 ? e.interval : 1e-9;
      auto fn = e.fn;  // the vector may grow inside the callback
      fn();
      // Indexes again because e may dangle after the callback.
      if (entries_[i].interval <= 0) break;  // a zero interval fires once per tick
    }
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
                 entries_.end());
  ticking_ = false;
}

}  // namespace engine
