/*
 * Connects a component to the scene of its owner, through which it reaches the clock, services,
 * routines and timers. Without a scene most calls do nothing or return an empty id, but transform
 * needs an owner and Instantiate needs a scene, its own or the parent's.
 */
#include "engine/core/component.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

Scene* Component::GetScene() const { return owner_ ? owner_->GetScene() : nullptr; }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // The flag is already changed here, so the scene sees the new state when it refreshes the
  // component.
  if (Scene* s = GetScene()) s->Refresh(*this);
}

bool Component::IsActiveAndEnabled() const {
  return !destroyed_ && enabled_ && owner_ && owner_->GetScene() && owner_->ActiveInHierarchy();
}

void Component::Read(const nlohmann::json&, LoadContext&) {}

const Time& Component::time() const {
  static const Time kStill;  // a detached component sees a clock that never moves
  Scene* s = GetScene();
  return s ? s->time() : kStill;
}

Services& Component::services() const {
  thread_local Services none;
  Scene* s = GetScene();
  if (s) return s->services();
  // Reset on each call, so nothing a caller wrote into the fallback carries over to the next one.
  none = Services{};
  return none;
}

GameObject& Component::Instantiate(const GameObject& original, GameObject* parent) const {
  // The parent's scene wins, so the copy lands where its parent lives.
  Scene* s = parent && parent->GetScene() ? parent->GetScene() : GetScene();
  return s->Instantiate(original, parent);
}

void Component::Destroy(GameObject& object) const {
  // The target's own scene removes it, which may differ from this component's scene.
  if (Scene* s = object.GetScene()) s->Destroy(object);
}

void Component::Destroy(Component& component) const {
  if (Scene* s = component.GetScene()) s->Destroy(component);
}

RoutineId Component::StartRoutine(Routine routine) {
  Scene* s = GetScene();
  if (!s || !owner_->ActiveInHierarchy()) return {};  // like a call on an inactive object: nothing runs
  // Passing this as the owner lets StopAllRoutines find the routine later.
  return s->routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId id) {
  if (Scene* s = GetScene()) s->routines().Stop(id);
}

void Component::StopAllRoutines() {
  if (Scene* s = GetScene()) s->routines().StopAllOf(this);
}

TimerId Component::After(double seconds, std::function<void()> fn) {
  Scene* s = GetScene();
  return s ? s->timers().After(seconds, std::move(fn), this) : TimerId{};
}

TimerId Component::Every(double interval, std::function<void()> fn, int times) {
  Scene* s = GetScene();
  return s ? s->timers().Every(interval, std::move(fn), times, this) : TimerId{};
}

void Component::CancelTimer(TimerId id) {
  if (Scene* s = GetScene()) s->timers().Cancel(id);
}

}  // namespace engine
