#pragma once
// Base of every behaviour attached to a GameObject.
//
// Lifecycle, driven by the Scene the object lives in:
//   Awake       once, when the object is first active in a scene (even if the component is disabled)
//   OnEnable    each time the component becomes enabled on an active object
//   Start       once, before the component's first FixedUpdate or Update
//   FixedUpdate each fixed physics step (0.02 s of game time)
//   Update      each frame;  LateUpdate after every Update of the frame
//   OnDisable   when disabled, deactivated or about to be destroyed
//   OnDestroy   once, when the component or its object is destroyed (only if Awake ran)
// Event hooks are fired by the physics layer after its step.
//
// Subclass through ComponentT<Derived> so that copies (Instantiate) work without code:
//   class Coin : public engine::ComponentT<Coin> { ... };
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/timers.h"

namespace engine {

struct Collision2D;
class Collider2D;
class GameObject;
class Transform;
class Scene;
class LoadContext;
class Time;
struct Services;

class Component : public Object {
 public:
  Component() = default;
  // Copies keep the settings (enabled flag and the subclass's fields), not the attachment.
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene* GetScene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy of a scene, and not destroyed.
  bool IsActiveAndEnabled() const;
  bool IsDestroyPending() const { return destroy_pending_; }

  // A new component of the same type with the same settings, not attached anywhere.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Reads this component's own fields from scene or template data. References to other objects
  // are handed to ctx.Link and resolved once the whole tree is built.
  virtual void Read(const nlohmann::json& fields, LoadContext& ctx);

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Which of FixedUpdate, Update and LateUpdate this type has (bits of FrameHook), so a scene
  // calls only those: most components have none. ComponentT works it out; others get all.
  enum FrameHook : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
  virtual unsigned FrameHooks() const { return kFixedUpdate | kUpdate | kLateUpdate; }

  // Physics event hooks (types defined by the physics layer).
  // Which of the stay hooks this type has (bits of StayHook), so the physics layer records a
  // contact that goes on touching only where someone hears it. ComponentT works it out.
  enum StayHook : unsigned { kCollisionStay = 1, kTriggerStay = 2 };
  virtual unsigned StayHooks() const { return kCollisionStay | kTriggerStay; }
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnJointBreak2D(float /*breakForce*/) {}

  // Conveniences for behaviours, all through the owning scene.
  const Time& time() const;
  Services& services() const;
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr) const;
  void Destroy(GameObject& object) const;
  void Destroy(Component& component) const;
  // Routines owned by this component (see routine.h); they end when it is destroyed or its
  // object is deactivated. Needs the component to be in a scene.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  // Game-time timers owned by this component (dropped when it is destroyed).
  TimerId After(double seconds, std::function<void()> fn);
  TimerId Every(double interval, std::function<void()> fn, int times = -1);
  void CancelTimer(TimerId id);

 private:
  friend class GameObject;
  friend class Scene;
  friend struct TreeCopier;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroy_pending_ = false;
  bool destroyed_ = false;
  std::size_t scene_slot_ = static_cast<std::size_t>(-1);
  std::size_t hook_slots_[3] = {static_cast<std::size_t>(-1), static_cast<std::size_t>(-1),
                                static_cast<std::size_t>(-1)};
};

template <class Derived, class Base = Component>
class ComponentT : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  // A hook that no class between Component and Derived declares is Component's empty one.
  unsigned FrameHooks() const override {
    using Empty = void (Component::*)();
    return (std::is_same_v<decltype(&Derived::FixedUpdate), Empty> ? 0u : Component::kFixedUpdate) |
           (std::is_same_v<decltype(&Derived::Update), Empty> ? 0u : Component::kUpdate) |
           (std::is_same_v<decltype(&Derived::LateUpdate), Empty> ? 0u : Component::kLateUpdate);
  }
  unsigned StayHooks() const override {
    using CollisionStay = void (Component::*)(const Collision2D&);
    using TriggerStay = void (Component::*)(Collider2D&);
    return (std::is_same_v<decltype(&Derived::OnCollisionStay2D), CollisionStay> ? 0u : Component::kCollisionStay) |
           (std::is_same_v<decltype(&Derived::OnTriggerStay2D), TriggerStay> ? 0u : Component::kTriggerStay);
  }
};

}  // namespace engine
