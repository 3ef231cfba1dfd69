#pragma once
// Posting and subscribing framework notifications (language changes, orientation changes...)
// over the event service.
#include <any>
#include <cstdint>
#include <string>

#include "framework/event_pool.h"

namespace QB {

class QBNotification {
 public:
  explicit QBNotification(EventPool& events) : events_(events) {}

  // Fires on the next dispatch of the event service.
  void Push(const void* sender, int32_t eventId, std::string key, std::any userData = {});
  // Fires at once.
  void PushNow(const void* sender, int32_t eventId, std::string key, std::any userData = {});
  // Subscribe unless already subscribed for that id; unsubscribe only when subscribed.
  bool AddNotification(int32_t eventId, const void* owner, EventPool::Handler handler);
  bool RemoveNotification(int32_t eventId, const void* owner);
  bool SubscribeNotification(int32_t eventId, const void* owner, EventPool::Handler handler) {
    return AddNotification(eventId, owner, std::move(handler));
  }
  bool UnsubscribeNotification(int32_t eventId, const void* owner) { return RemoveNotification(eventId, owner); }

 private:
  EventPool& events_;
};

}  // namespace QB
