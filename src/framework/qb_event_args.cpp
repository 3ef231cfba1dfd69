/*
 * Fills and clears event arguments and recycles them through a free list, so that a released
 * instance can serve a later event.
 */
#include "framework/qb_event_args.h"

#include <utility>

namespace QB {

QBEventArgs& QBEventArgs::Create(int32_t eventId, std::string eventType, std::any userData) {
  Id = eventId;
  EventType = std::move(eventType);
  UserData = std::move(userData);
  return *this;
}

void QBEventArgs::Clear() {
  Id = 0;
  EventType.clear();
  UserData.reset();
}

std::unique_ptr<QBEventArgs> QBEventArgsPool::Acquire() {
  if (free_.empty()) return std::make_unique<QBEventArgs>();
  auto args = std::move(free_.back());
  free_.pop_back();
  return args;
}

// Clearing comes before pooling, so waiting instances do not keep user data alive. Once 64 are
// waiting, further ones are destroyed.
void QBEventArgsPool::Release(std::unique_ptr<QBEventArgs> args) {
  if (!args) return;
  args->Clear();
  if (free_.size() < kMaxFree) free_.push_back(std::move(args));
}

}  // namespace QB
