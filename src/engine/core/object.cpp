#include "engine/core/object.h"

namespace engine::detail {

CloneContext*& CurrentCloneContext() {
  // Only set for the duration of one Instantiate call on the main thread.
  thread_local CloneContext* current = nullptr;
  return current;
}

RefBase::RefBase(const Object* o) : anchor_(o ? o->anchor() : nullptr) { Track(); }

void RefBase::Reset(const Object* o) {
  anchor_ = o ? o->anchor() : nullptr;
  Track();
}

void RefBase::RemapInto(const CloneContext& ctx) {
  if (!anchor_) return;
  auto it = ctx.copies.find(anchor_.get());
  if (it != ctx.copies.end()) anchor_ = it->second->anchor();
}

}  // namespace engine::detail
