/*
 * Keeps a flat list of subscriptions and a queue of events, and delivers both immediate and queued
 * events through the same FireNow. Fire only stores the event; Dispatch later takes the queue,
 * delivers each entry and releases its arguments to the pool. Handlers may change the
 * subscriptions or fire more events while they run.
 */
#include "framework/event_pool.h"

#include <algorithm>
#include <utility>

namespace QB {

bool EventPool::Subscribe(int32_t id, const void* owner, Handler handler) {
  if (!handler || Check(id, owner)) return false;
  // The shared pointer gives each subscription its own identity and lets FireNow keep a handler
  // alive even if it unsubscribes itself while running.
  subscriptions_.push_back({id, owner, std::make_shared<Handler>(std::move(handler))});
  return true;
}

bool EventPool::Unsubscribe(int32_t id, const void* owner) {
  auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                         [&](const Subscription& s) { return s.id == id && s.owner == owner; });
  if (it == subscriptions_.end()) return false;
  subscriptions_.erase(it);
  return true;
}

bool EventPool::Check(int32_t id, const void* owner) const {
  return std::any_of(subscriptions_.begin(), subscriptions_.end(),
                     [&](const Subscription& s) { return s.id == id && s.owner == owner; });
}

std::size_t EventPool::Count(int32_t id) const {
  return static_cast<std::size_t>(
      std::count_if(subscriptions_.begin(), subscriptions_.end(), [&](const Subscription& s) { return s.id == id; }));
}

void EventPool::Fire(const void* sender, std::unique_ptr<QBEventArgs> args) {
  // Null arguments are dropped here, so Dispatch can dereference each queued entry.
  if (args) queued_.push_back({sender, std::move(args)});
}

void EventPool::FireNow(const void* sender, const QBEventArgs& args) {
  // Handlers may subscribe or unsubscribe while they run: call a snapshot, and skip the ones
  // removed meanwhile.
  std::vector<std::shared_ptr<Handler>> targets;
  for (const Subscription& s : subscriptions_)
    if (s.id == args.Id) targets.push_back(s.handler);
  for (const std::shared_ptr<Handler>& handler : targets) {
    // The comparison is by pointer, so a handler removed and subscribed again during this call
    // counts as new and waits for the next event.
    const bool still = std::any_of(subscriptions_.begin(), subscriptions_.end(),
                                   [&](const Subscription& s) { return s.handler == handler; });
    if (still) (*handler)(sender, args);
  }
}

void EventPool::Dispatch() {
  std::vector<Queued> batch;
  // Swapping leaves the member queue empty, so a handler that calls Fire cannot disturb this loop.
  batch.swap(queued_);
  for (Queued& q : batch) {
    FireNow(q.sender, *q.args);
    args_.Release(std::move(q.args));
  }
}

}  // namespace QB
