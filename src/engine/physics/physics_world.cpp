/*
 * Steps a Box2D world and turns what happens in it into queued events, joint breaks and deferred
 * calls. During the step the listener appends contacts to pending_. After it, Step disables bodies
 * with unusable poses, adds Stay events, destroys overloaded joints and runs the deferred queue,
 * in that order. Callers then fetch events through the Take methods, which swap a filling buffer
 * with a delivery buffer. Ray casts stand apart and change none of this state.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/physics/physics_limits.h"

namespace engine {

// Box2D calls these while the world is locked: they only record, never call game code.
class PhysicsWorld::Listener final : public b2ContactListener, public b2DestructionListener {
 public:
  explicit Listener(PhysicsWorld& owner) : owner_(owner) {}
  void BeginContact(b2Contact* contact) override {
    // Remembered so that CollectStays does not add a Stay for a contact whose Enter came in the
    // same step.
    owner_.begunThisStep_.push_back(contact);
    owner_.RecordContact(contact, ContactEvent::Phase::Enter);
  }
  void EndContact(b2Contact* contact) override { owner_.RecordContact(contact, ContactEvent::Phase::Exit); }
  void SayGoodbye(b2Joint* joint) override {
    // Box2D frees the joint after this call; a watch entry left behind would have CheckBreaks use
    // a dangling pointer.
    owner_.UnwatchBreak(joint);
    if (owner_.jointGone_ && joint->GetUserData().pointer) owner_.jointGone_(joint->GetUserData().pointer);
  }
  void SayGoodbye(b2Fixture* fixture) override {
    if (owner_.fixtureGone_ && fixture->GetUserData().pointer) owner_.fixtureGone_(fixture->GetUserData().pointer);
  }

 private:
  PhysicsWorld& owner_;
};

PhysicsWorld::PhysicsWorld(b2Vec2 gravity)
    : world_(std::make_unique<b2World>(gravity)), listener_(std::make_unique<Listener>(*this)) {
  world_->SetContactListener(listener_.get());
  world_->SetDestructionListener(listener_.get());
  pending_.reserve(64);
  delivering_.reserve(64);
  begunThisStep_.reserve(16);
}

PhysicsWorld::~PhysicsWorld() {
  // Tearing the world down must not call back into game code that may already be gone.
  jointGone_ = nullptr;
  fixtureGone_ = nullptr;
  // listener_ is declared after world_ and so is destroyed before it; unhooking it leaves the
  // world no pointer to a dead listener.
  world_->SetContactListener(nullptr);
  world_->SetDestructionListener(nullptr);
}

void PhysicsWorld::RecordContact(b2Contact* contact, ContactEvent::Phase phase) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  const uintptr_t a = fa->GetUserData().pointer;
  const uintptr_t b = fb->GetUserData().pointer;
  if (a == 0 || b == 0) return;
  ContactEvent& e = pending_.emplace_back();
  e.phase = phase;
  e.trigger = fa->IsSensor() || fb->IsSensor();
  e.ownerA = a;
  e.ownerB = b;
  b2Body* ba = fa->GetBody();
  b2Body* bb = fb->GetBody();
  // In an ordinary separation Box2D clears the touching flag before EndContact, so such an Exit
  // has no points and takes the centre of mass velocities below, as triggers do.
  if (!e.trigger && contact->IsTouching()) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // The world manifold holds positions but no count, so the count comes from the local manifold;
    // entries of wm.points beyond it are not set.
    e.pointCount = contact->GetManifold()->pointCount;
    e.normal = wm.normal;
    for (int32 i = 0; i < e.pointCount; ++i) e.points[i] = wm.points[i];
  }
  if (e.pointCount > 0) {
    e.velocityA = ba->GetLinearVelocityFromWorldPoint(e.points[0]);
    e.velocityB = bb->GetLinearVelocityFromWorldPoint(e.points[0]);
  } else {
    e.velocityA = ba->GetLinearVelocity();
    e.velocityB = bb->GetLinearVelocity();
  }
}

void PhysicsWorld::Step(float dt) {
  // The list holds raw contact pointers that mean something for one step only, so it is emptied
  // before Box2D can report new ones.
  begunThisStep_.clear();
  stepping_ = true;
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  stepping_ = false;
  ++steps_;
  StopRunawayBodies();
  CollectStays();
  // A step of zero length has no inverse, so break checks are skipped for it.
  if (dt > 0.0f) CheckBreaks(1.0f / dt);
  RunDeferred();
}

// Checked values can still add up to a body flung out of the world (or to NaN) by a violent
// simulation; such a body is taken out before the broad phase chokes on it.
void PhysicsWorld::StopRunawayBodies() {
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    // Bodies already disabled are passed over, so a stopped body is logged once and not after each
    // step.
    if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    const b2Vec2 p = b->GetPosition();
    if (IsUsablePoint(p) && std::isfinite(b->GetAngle()) && b->GetLinearVelocity().IsValid()) continue;
    spdlog::error("a body left the world at ({}, {}) and was stopped", p.x, p.y);
    // Disabling destroys the body's contacts, so those still touching record an Exit here, and
    // CollectStays, which runs next, no longer finds them.
    b->SetEnabled(false);
  }
}

void PhysicsWorld::CollectStays() {
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    // The contact list also holds pairs whose bounding boxes merely overlap; only those really
    // touching count.
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    const uintptr_t a = fa->GetUserData().pointer;
    const uintptr_t b = fb->GetUserData().pointer;
    if (a == 0 || b == 0) continue;
    if (stayHeard_ && !stayHeard_(a, b, fa->IsSensor() || fb->IsSensor())) continue;
    if (std::find(begunThisStep_.begin(), begunThisStep_.end(), c) != begunThisStep_.end()) continue;
    RecordContact(c, ContactEvent::Phase::Stay);
  }
}

void PhysicsWorld::CheckBreaks(float invDt) {
  for (size_t i = 0; i < watched_.size();) {
    Watched w = watched_[i];
    // The joint keeps an impulse, which invDt turns into newtons: 5 N*s in a 0.02 s step is 5 * 50
    // = 250 N. A force equal to the limit still holds.
    const float force = w.joint->GetReactionForce(invDt).Length();
    if (force > w.breakForce) {
      // The last entry fills the gap and i stays put, so it is examined next: with A, B, C watched
      // and A breaking, C moves to index 0 and is checked before B.
      watched_[i] = watched_.back();
      watched_.pop_back();
      world_->DestroyJoint(w.joint);
      breaks_.push_back({w.owner, force});
    } else {
      ++i;
    }
  }
}

void PhysicsWorld::RunDeferred() {
  // Deferred work may defer more; run until the queue is empty.
  for (size_t i = 0; i < deferred_.size(); ++i) {
    // Moved into a local first, because a push to deferred_ while fn runs may reallocate the
    // vector. The index loop is needed for the same reason.
    auto fn = std::move(deferred_[i]);
    fn();
  }
  deferred_.clear();
}

// Events recorded while the caller walks the span go into pending_, so the span is not disturbed.
// Swapping also keeps the capacity of both buffers in use.
std::span<ContactEvent> PhysicsWorld::TakeContactEvents() {
  delivering_.clear();
  std::swap(delivering_, pending_);
  return delivering_;
}

std::span<JointBreakEvent> PhysicsWorld::TakeBreakEvents() {
  breaksDelivering_.clear();
  std::swap(breaksDelivering_, breaks_);
  return breaksDelivering_;
}

void PhysicsWorld::ForgetOwner(uintptr_t owner) {
  if (owner == 0) return;
  // Entries are zeroed and not erased, because a caller may be walking the delivery buffer at this
  // moment. Both owners are cleared, so the surviving partner gets no event about the pair either.
  for (auto* list : {&pending_, &delivering_})
    for (ContactEvent& e : *list)
      if (e.ownerA == owner || e.ownerB == owner) e.ownerA = e.ownerB = 0;
  for (auto* list : {&breaks_, &breaksDelivering_})
    for (JointBreakEvent& e : *list)
      if (e.owner == owner) e.owner = 0;
}

void PhysicsWorld::Defer(std::function<void()> fn) {
  if (world_->IsLocked() || stepping_)
    deferred_.push_back(std::move(fn));
  else
    fn();
}

void PhysicsWorld::WatchBreak(b2Joint* joint, float breakForce, uintptr_t owner) {
  if (!joint) return;
  auto it = std::find_if(watched_.begin(), watched_.end(), [joint](const Watched& w) { return w.joint == joint; });
  // Any infinity or NaN ends the watch; without this a NaN limit would sit in the list and never
  // compare as exceeded.
  if (std::isinf(breakForce) || std::isnan(breakForce)) {
    if (it != watched_.end()) watched_.erase(it);
    return;
  }
  // Watching a joint again replaces its entry. Two entries for one joint would let CheckBreaks
  // destroy it twice.
  if (it != watched_.end())
    *it = {joint, breakForce, owner};
  else
    watched_.push_back({joint, breakForce, owner});
}

void PhysicsWorld::UnwatchBreak(b2Joint* joint) {
  auto it = std::find_if(watched_.begin(), watched_.end(), [joint](const Watched& w) { return w.joint == joint; });
  if (it != watched_.end()) watched_.erase(it);
}

void PhysicsWorld::DestroyJoint(b2Joint* joint) {
  if (!joint) return;
  // Box2D calls SayGoodbye only for joints it destroys along with a body, so an explicit destroy
  // has to drop the watch itself.
  UnwatchBreak(joint);
  world_->DestroyJoint(joint);
}

void PhysicsWorld::DestroyBody(b2Body* body) {
  if (!body) return;
  world_->DestroyBody(body);  // the destruction listener reports its joints and fixtures
}

namespace {

class NearestHit final : public b2RayCastCallback {
 public:
  NearestHit(uint32_t mask, bool hitTriggers) : mask_(mask), hitTriggers_(hitTriggers) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    // Returning -1 tells Box2D to go on as if this fixture were not there, so the ray is not
    // clipped by it.
    if (fixture->IsSensor() && !hitTriggers_) return -1.0f;
    const int layer = FixtureLayer(*fixture);
    // Bit n admits layer n: a mask of 5 (binary 101) lets layers 0 and 2 through.
    if (!((mask_ >> layer) & 1u)) return -1.0f;
    hit = RayHit{fixture->GetUserData().pointer, fixture, point, normal, fraction, 0.0f, layer};
    return fraction;  // clip the ray: only nearer shapes are reported from now on
  }
  std::optional<RayHit> hit;

 private:
  uint32_t mask_;
  bool hitTriggers_;
};

}  // namespace

std::optional<RayHit> PhysicsWorld::RayCast(b2Vec2 origin, b2Vec2 direction, float distance, uint32_t layerMask,
                                            bool hitTriggers) const {
  const float len = direction.Length();
  // The comparisons are negated so that NaN fails them as well as zero and negative values.
  if (!(len > b2_epsilon) || !(distance > 0.0f) || !origin.IsValid() || std::isinf(distance)) return std::nullopt;
  // Scales direction to the wanted length: (0, -2) with distance 3 gives 1.5 * (0, -2) = (0, -3).
  const b2Vec2 end = origin + (distance / len) * direction;
  NearestHit cb(layerMask, hitTriggers);
  world_->RayCast(&cb, origin, end);
  if (!cb.hit) {
    // A ray through the exact vertex shared by two chain segments can miss both of them
    // (rounding in the edge test); a ground probe must not see a gap there. Look again a
    // millimetre to the side.
    const b2Vec2 side = (1e-3f / len) * b2Vec2(-direction.y, direction.x);
    // Both ends shift by the same amount, so the ray stays parallel and its fractions still
    // measure the same length. For direction (0, -2) the shift is (0.001, 0).
    world_->RayCast(&cb, origin + side, end + side);
  }
  if (cb.hit) cb.hit->distance = cb.hit->fraction * distance;
  return cb.hit;
}

int FixtureLayer(const b2Fixture& fixture) {
  const uint16_t cat = fixture.GetFilterData().categoryBits;
  // The lowest set bit is the layer: category 4 gives 2. Zero is handled apart because countr_zero
  // would return 32 for it, too large a shift for a 32-bit layer mask.
  return cat ? std::countr_zero(static_cast<unsigned>(cat)) : 0;
}

}  // namespace engine
