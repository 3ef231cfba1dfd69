#pragma once
// The framework's event service: handlers subscribe to an event id, events are fired either at
// once or queued for the next Dispatch (once per frame). A handler is known by the id and the
// owner it subscribed with, so an owner can unsubscribe without keeping the function around.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/qb_event_args.h"

namespace QB {

class EventPool {
 public:
  using Handler = std::function<void(const void* sender, const QBEventArgs& args)>;

  // False (and nothing changes) when `owner` already has a handler for `id`.
  bool Subscribe(int32_t id, const void* owner, Handler handler);
  bool Unsubscribe(int32_t id, const void* owner);
  bool Check(int32_t id, const void* owner) const;
  std::size_t Count(int32_t id) const;

  // Queues the event for the next Dispatch.
  void Fire(const void* sender, std::unique_ptr<QBEventArgs> args);
  // Calls every handler of the event now.
  void FireNow(const void* sender, const QBEventArgs& args);
  // Delivers the queued events in the order they were fired (events fired meanwhile wait for
  // the next Dispatch).
  void Dispatch();
  std::size_t QueuedCount() const { return queued_.size(); }

  QBEventArgsPool& Args() { return args_; }

 private:
  struct Subscription {
    int32_t id;
    const void* owner;
    std::shared_ptr<Handler> handler;
  };
  struct Queued {
    const void* sender;
    std::unique_ptr<QBEventArgs> args;
  };

  std::vector<Subscription> subscriptions_;
  std::vector<Queued> queued_;
  QBEventArgsPool args_;
};

}  // namespace QB
