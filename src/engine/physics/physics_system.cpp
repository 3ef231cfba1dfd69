/*
 * Runs one scene's Box2D world at the fixed step and ties it to the game's components. Bodies,
 * colliders and joints sit in three lists of plain pointers that do not own them, and each item
 * remembers its slot. The world knows components only as integer owner values, which are cast back
 * to pointers here for handlers, events and ray hits. Since a hook can destroy components, an
 * event's owners are checked again before each side is told. The query functions and the settings
 * component reach the same system through the scene.
 */
#include "engine/physics/physics_system.h"

#include "engine/physics/physics_limits.h"

#include <algorithm>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }

PhysicsSystem::PhysicsSystem(Scene& scene) : scene_(scene) {
  // The integer is cast back without a check, so a joint must have been stored as a Joint2D
  // pointer and a fixture's owner as a Collider2D pointer; a derived pointer stored directly could
  // give another address.
  world_.SetJointGoneHandler([](uintptr_t owner) { reinterpret_cast<Joint2D*>(owner)->JointGone(); });
  world_.SetFixtureGoneHandler([](uintptr_t owner) { reinterpret_cast<Collider2D*>(owner)->FixtureGone(); });
  // Most touching pairs (crates and trees resting on the ground) have no stay hook on either
  // side: no stay event is made for them.
  world_.SetStayFilter([](uintptr_t a, uintptr_t b, bool trigger) {
    const unsigned hook = trigger ? Component::kTriggerStay : Component::kCollisionStay;
    // One listening side is enough to have the event made.
    return ((reinterpret_cast<Collider2D*>(a)->HeardStayHooks() | reinterpret_cast<Collider2D*>(b)->HeardStayHooks()) &
            hook) != 0;
  });
  bodies_.reserve(16);
  colliders_.reserve(64);
}

PhysicsSystem::~PhysicsSystem() = default;

namespace {

void LoadLayers(PhysicsWorld& world, const AssetStore* assets, std::string_view resource) {
  if (!assets || resource.empty()) return;
  auto text = assets->ReadText(resource, {".json"});
  if (!text) {
    spdlog::warn("physics: layer matrix {} not found, every layer collides", resource);
    return;
  }
  LayerMatrix m;
  // A file that fails to load leaves the world's current matrix in place.
  if (auto err = m.LoadJson(*text)) {
    spdlog::error("physics: {}: {}", resource, *err);
    return;
  }
  world.SetLayers(m);
}

}  // namespace

PhysicsSystem& PhysicsSystem::Of(Scene& scene) {
  // The default layer file is read only when the system is created; later calls return the
  // existing system with whatever matrix it has by then.
  if (auto* sys = scene.FindSystem<PhysicsSystem>()) return *sys;
  PhysicsSystem& sys = scene.AddSystem<PhysicsSystem>(scene);
  LoadLayers(sys.world_, scene.services().assets, "physics/layers");
  return sys;
}

// The stored slot lets RemoveFrom find the item without a search.
template <class T>
void PhysicsSystem::AddTo(std::vector<T*>& list, T& item) {
  item.live_->slot = list.size();
  list.push_back(&item);
}

template <class T>
void PhysicsSystem::RemoveFrom(std::vector<T*>& list, T& item) {
  const std::size_t slot = item.live_->slot;
  // An item that was never added, or was already removed, has slot -1, which is the largest size_t
  // and fails the range check, so removing it does nothing.
  if (slot >= list.size() || list[slot] != &item) return;
  // The last item fills the gap: removing A from [A, B, C] gives [C, B] with C at slot 0. The
  // removed item's slot is reset last, because when it is itself the last item the line below has
  // just written its old slot back.
  list[slot] = list.back();
  list[slot]->live_->slot = slot;
  list.pop_back();
  item.live_->slot = static_cast<std::size_t>(-1);
}

// The template bodies are in this source file, so callers in others link against these instances.
// A list of a new type needs its own pair.
template void PhysicsSystem::AddTo(std::vector<Rigidbody2D*>&, Rigidbody2D&);
template void PhysicsSystem::AddTo(std::vector<Collider2D*>&, Collider2D&);
template void PhysicsSystem::AddTo(std::vector<Joint2D*>&, Joint2D&);
template void PhysicsSystem::RemoveFrom(std::vector<Rigidbody2D*>&, Rigidbody2D&);
template void PhysicsSystem::RemoveFrom(std::vector<Collider2D*>&, Collider2D&);
template void PhysicsSystem::RemoveFrom(std::vector<Joint2D*>&, Joint2D&);

b2Body* PhysicsSystem::GroundBody() {
  // Made on first use and then kept; a default body definition puts it at the origin.
  if (!ground_) {
    b2BodyDef def;
    def.type = b2_staticBody;
    ground_ = world_.box2d().CreateBody(&def);
  }
  return ground_;
}

void PhysicsSystem::Step(float dt) {
  PreStep();
  world_.Step(dt);
  // A step of 0.02 s gives 50. A zero step keeps the previous value instead of dividing by zero.
  if (dt > 0.0f) invDt_ = 1.0f / dt;
  PostStep();
  Deliver();
}

void PhysicsSystem::PreStep() {
  // Joints come last because they need the bodies on both ends. The index loops read the size
  // again each round, so a list that grows meanwhile leaves no stale iterator.
  for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->PreStep();
  for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->PreStep();
  for (std::size_t i = 0; i < joints_.size(); ++i) joints_[i]->PreStep();
}

void PhysicsSystem::PostStep() {
  if (orderDirty_) {
    // Parents first, so a child body's object is placed under its parent's new pose.
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->live_->depth < b->live_->depth; });
    // Sorting moves the pointers, and RemoveFrom relies on each slot matching its index.
    for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->live_->slot = i;
    orderDirty_ = false;
  }
  bool moved = false;
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->live_->body;
    // A sleeping or static body was not moved by the step, so its object keeps its pose.
    if (body && body->IsAwake() && body->GetType() != b2_staticBody) {
      rb->WriteTransform();
      moved = true;
    }
  }
  // Stamps wait until all poses are written and cover sleeping bodies too, since moving a parent's
  // object can carry a child body's object along.
  if (moved)
    for (Rigidbody2D* rb : bodies_)
      if (rb->live_->body) rb->RecordStamp();
}

namespace {

// Sends a hook to every live component on the receiving collider's object, and on its body's
// object when the collider sits on a child.
template <class Fn>
void SendTo(Collider2D& receiver, Fn&& fn) {
  GameObject& go = receiver.gameObject();
  GameObject* bodyObject = receiver.AttachedRigidbody() ? &receiver.AttachedRigidbody()->gameObject() : nullptr;
  // When the collider sits on the body's own object the second entry is null, so its components do
  // not get the hook twice.
  for (GameObject* target : {&go, bodyObject == &go ? nullptr : bodyObject}) {
    if (!target || !target->ActiveInHierarchy() || target->IsDestroyPending()) continue;
    // The count is read again on each pass because a hook may add or remove components.
    for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
      Component* c = target->ComponentAt(i);
      if (c && !c->IsDestroyPending()) fn(*c);
    }
  }
}

Collision2D MakeCollision(const ContactEvent& e, bool forA) {
  Collision2D c;
  auto* a = reinterpret_cast<Collider2D*>(e.ownerA);
  auto* b = reinterpret_cast<Collider2D*>(e.ownerB);
  c.otherCollider = forA ? a : b;
  c.collider = forA ? b : a;
  c.rigidbody = c.collider->AttachedRigidbody();
  c.otherRigidbody = c.otherCollider->AttachedRigidbody();
  // Velocity of the other side as seen by the receiver: if A rests and B falls at (0, -3), A is
  // told (0, -3) and B is told (0, 3).
  const b2Vec2 rel = forA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  c.relativeVelocity = FromB2(rel);
  const b2Vec2 n = forA ? -e.normal : e.normal;  // from the other side towards the receiver
  // An exit reports no contacts, whatever points the event carries. The loop below stops at two,
  // the most points a Box2D manifold holds.
  c.contactCount = e.phase == ContactEvent::Phase::Exit ? 0 : e.pointCount;
  for (int i = 0; i < e.pointCount && i < 2; ++i) c.contacts[i] = {FromB2(e.points[i]), FromB2(n)};
  return c;
}

}  // namespace

void PhysicsSystem::Deliver() {
  std::span<ContactEvent> events = world_.TakeContactEvents();
  for (std::size_t i = 0; i < events.size(); ++i) {
    for (int side = 0; side < 2; ++side) {
      const ContactEvent& e = events[i];  // re-read: a hook may have forgotten an owner
      // If the first side's hook destroyed either collider, the second side is not told. This must
      // come before MakeCollision, which dereferences both owners.
      if (!e.ownerA || !e.ownerB) break;
      auto* self = reinterpret_cast<Collider2D*>(side == 0 ? e.ownerA : e.ownerB);
      auto* other = reinterpret_cast<Collider2D*>(side == 0 ? e.ownerB : e.ownerA);
      if (e.trigger) {
        switch (e.phase) {
          case ContactEvent::Phase::Enter:
            SendTo(*self, [&](Component& c) { c.OnTriggerEnter2D(*other); });
            break;
          case ContactEvent::Phase::Stay:
            SendTo(*self, [&](Component& c) { c.OnTriggerStay2D(*other); });
            break;
          case ContactEvent::Phase::Exit:
            SendTo(*self, [&](Component& c) { c.OnTriggerExit2D(*other); });
            break;
        }
      } else {
        const Collision2D col = MakeCollision(e, side == 0);
        switch (e.phase) {
          case ContactEvent::Phase::Enter:
            SendTo(*self, [&](Component& c) { c.OnCollisionEnter2D(col); });
            break;
          case ContactEvent::Phase::Stay:
            SendTo(*self, [&](Component& c) { c.OnCollisionStay2D(col); });
            break;
          case ContactEvent::Phase::Exit:
            SendTo(*self, [&](Component& c) { c.OnCollisionExit2D(col); });
            break;
        }
      }
    }
  }
  // Breaks go out after all contact hooks, so a joint's owner may have been cleared by then and is
  // tested first.
  std::span<JointBreakEvent> breaks = world_.TakeBreakEvents();
  for (std::size_t i = 0; i < breaks.size(); ++i)
    if (breaks[i].owner) reinterpret_cast<Joint2D*>(breaks[i].owner)->Broke(breaks[i].force);
}

// --- Physics2D ------------------------------------------------------------------------------

namespace Physics2D {

RaycastHit2D Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
  RaycastHit2D out;
  PhysicsSystem* sys = scene.FindSystem<PhysicsSystem>();
  // A query does not create the system; a scene without physics just reports no hit.
  if (!sys) return out;
  auto hit = sys->world().RayCast(ToB2(origin), ToB2(direction), distance, layerMask);
  if (!hit || !hit->owner) return out;
  out.collider = reinterpret_cast<Collider2D*>(hit->owner);
  out.rigidbody = out.collider->AttachedRigidbody();
  out.point = FromB2(hit->point);
  out.normal = FromB2(hit->normal);
  out.distance = hit->distance;
  out.fraction = hit->fraction;
  return out;
}

// Unlike Raycast, this adds the system to a scene that has none, as do the three functions below.
Vec2 Gravity(Scene& scene) { return FromB2(PhysicsSystem::Of(scene).world().Gravity()); }

void SetGravity(Scene& scene, Vec2 gravity) { PhysicsSystem::Of(scene).world().SetGravity(ToB2(gravity)); }

int NameToLayer(Scene& scene, std::string_view name) {
  return PhysicsSystem::Of(scene).world().Layers().LayerByName(name);
}

std::uint32_t GetMask(Scene& scene, std::initializer_list<std::string_view> names) {
  return PhysicsSystem::Of(scene).world().Layers().MaskOf(names);
}

}  // namespace Physics2D

// --- Physics2DSettings ----------------------------------------------------------------------

void Physics2DSettings::Read(const nlohmann::json& f, LoadContext& ctx) {
  gravity_ = ReadVec2(f, "gravity", gravity_);
  // Infinity and NaN are tested first, since NaN would pass the length comparison. A gravity of
  // [0, -1200] has length 1200, so it is reported and replaced by the default.
  if (!IsUsableAmount(gravity_) || gravity_.Length() > 1000.0f) {
    ctx.Error("Physics2DSettings on " + ctx.Owner().Path() + ": gravity is out of range (at most 1000)");
    gravity_ = {0.0f, -9.81f};
  }
  layers_ = f.value("layers", layers_);
}

void Physics2DSettings::Awake() {
  Scene* scene = GetScene();
  if (!scene) return;
  PhysicsSystem& sys = PhysicsSystem::Of(*scene);
  sys.world().SetGravity(ToB2(gravity_));
  // Of has already tried the default file when it made the system, so only another name is loaded
  // here. If that name is empty or fails to load, the matrix stays as it was.
  if (layers_ != "physics/layers") LoadLayers(sys.world(), scene->services().assets, layers_);
}

// These strings are the type names that scene data uses, so changing one breaks the scenes that
// name it.
void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<Rigidbody2D>("Rigidbody2D");
  registry.Register<BoxCollider2D>("BoxCollider2D");
  registry.Register<CircleCollider2D>("CircleCollider2D");
  registry.Register<PolygonCollider2D>("PolygonCollider2D");
  registry.Register<EdgeCollider2D>("EdgeCollider2D");
  registry.Register<WheelJoint2D>("WheelJoint2D");
  registry.Register<FixedJoint2D>("FixedJoint2D");
  registry.Register<Physics2DSettings>("Physics2DSettings");
}

}  // namespace engine
