/*
 * Wraps the event service so that callers can post a notification without handling pooled
 * arguments themselves.
 */
#include "framework/qb_notification.h"

#include <utility>

namespace QB {

void QBNotification::Push(const void* sender, int32_t eventId, std::string key, std::any userData) {
  auto args = events_.Args().Acquire();
  args->Create(eventId, std::move(key), std::move(userData));
  // Ownership of the arguments passes to the event service here, so they must not be touched or
  // released afterwards.
  events_.Fire(sender, std::move(args));
}

void QBNotification::PushNow(const void* sender, int32_t eventId, std::string key, std::any userData) {
  auto args = events_.Args().Acquire();
  args->Create(eventId, std::move(key), std::move(userData));
  events_.FireNow(sender, *args);
  // Here the arguments remain ours and go back to the pool, cleared, once the handlers have run. A
  // handler must not keep a reference to them.
  events_.Args().Release(std::move(args));
}

bool QBNotification::AddNotification(int32_t eventId, const void* owner, EventPool::Handler handler) {
  return events_.Subscribe(eventId, owner, std::move(handler));
}

bool QBNotification::RemoveNotification(int32_t eventId, const void* owner) {
  return events_.Unsubscribe(eventId, owner);
}

}  // namespace QB
