#pragma once
// One Box2D world with the rules the game relies on:
//  - contact and trigger events are recorded during the step and handed out after it, never
//    from inside Box2D's callbacks (the world is locked there and the Debian build asserts);
//  - work that must change bodies while the world is locked is deferred until the step ends;
//  - joints that break are ours: after each step the reaction force of every watched joint is
//    compared with its break force, and a joint that exceeds it is destroyed and reported once;
//  - ray casts take a layer mask and return the nearest hit.
//
// Shapes, bodies and joints are identified towards the outside by their user data "owner"
// (a non-zero pointer-sized value chosen by whoever created them). Shapes without an owner
// produce no events.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/layer_matrix.h"

namespace engine {

struct ContactEvent {
  enum class Phase : uint8_t { Enter, Stay, Exit };
  Phase phase = Phase::Enter;
  bool trigger = false;  // one of the two shapes is a sensor
  uintptr_t ownerA = 0;  // shape owners; 0 once an owner has been forgotten
  uintptr_t ownerB = 0;
  b2Vec2 velocityA{0.0f, 0.0f};  // velocity of each body at the first contact point
  b2Vec2 velocityB{0.0f, 0.0f};  // (at the body's centre of mass when there is no point)
  b2Vec2 normal{0.0f, 0.0f};     // from A towards B; zero for triggers
  int32_t pointCount = 0;
  b2Vec2 points[b2_maxManifoldPoints]{};
};

struct JointBreakEvent {
  uintptr_t owner = 0;  // the owner given to WatchBreak
  float force = 0.0f;   // the reaction force that broke it, newtons
};

struct RayHit {
  uintptr_t owner = 0;
  b2Fixture* fixture = nullptr;
  b2Vec2 point{0.0f, 0.0f};
  b2Vec2 normal{0.0f, 0.0f};
  float fraction = 0.0f;  // along the cast, 0..1
  float distance = 0.0f;  // from the origin, metres
  int layer = 0;
};

class PhysicsWorld {
 public:
  static constexpr int32 kVelocityIterations = 8;
  static constexpr int32 kPositionIterations = 3;

  explicit PhysicsWorld(b2Vec2 gravity = b2Vec2(0.0f, -9.81f));
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  b2World& box2d() { return *world_; }
  const b2World& box2d() const { return *world_; }
  bool IsLocked() const { return world_->IsLocked(); }

  void SetGravity(b2Vec2 g) { world_->SetGravity(g); }
  b2Vec2 Gravity() const { return world_->GetGravity(); }

  // The layer matrix for filters made from now on (see LayerMatrix::FilterFor).
  void SetLayers(const LayerMatrix& layers) { layers_ = layers; }
  const LayerMatrix& Layers() const { return layers_; }

  // One fixed step: Box2D step, stay events, joint break checks, then deferred work.
  void Step(float dt);
  uint64_t StepCount() const { return steps_; }

  // Events recorded since the last call (the last step's, plus exits caused by shapes removed
  // since). The returned span stays valid until the next call; ForgetOwner may clear owners in
  // it while it is being delivered.
  std::span<ContactEvent> TakeContactEvents();
  std::span<JointBreakEvent> TakeBreakEvents();

  // A shape owner goes away: clear it from every recorded event so nothing is delivered to it
  // or about it (events that named it get owner 0 and must be skipped).
  void ForgetOwner(uintptr_t owner);

  // Runs `fn` now, or right after the current step when the world is locked.
  void Defer(std::function<void()> fn);

  // Breakable joints: checked after every step; a joint whose reaction force exceeds
  // breakForce is destroyed and reported once. An infinite break force stops watching.
  void WatchBreak(b2Joint* joint, float breakForce, uintptr_t owner);
  void UnwatchBreak(b2Joint* joint);
  // Destroys a joint we may be watching (use instead of b2World::DestroyJoint).
  void DestroyJoint(b2Joint* joint);
  // Destroys a body; its joints and fixtures are reported to the gone handlers first.
  void DestroyBody(b2Body* body);

  // Called when Box2D destroys a joint or fixture implicitly (its body was destroyed), with
  // the joint's or fixture's user data.
  void SetJointGoneHandler(std::function<void(uintptr_t)> fn) { jointGone_ = std::move(fn); }
  void SetFixtureGoneHandler(std::function<void(uintptr_t)> fn) { fixtureGone_ = std::move(fn); }
  // Asked after each step for every pair of shape owners that goes on touching: false when
  // nobody hears it, and then no stay event is recorded for it. Without one every stay is.
  void SetStayFilter(std::function<bool(uintptr_t ownerA, uintptr_t ownerB, bool trigger)> fn) {
    stayHeard_ = std::move(fn);
  }

  // Nearest shape hit by the ray from origin along direction (need not be unit) within
  // distance, on one of the layers in layerMask (bit n = layer n). Sensors are skipped
  // unless hitTriggers. Rays starting inside a polygon do not hit that polygon.
  std::optional<RayHit> RayCast(b2Vec2 origin, b2Vec2 direction, float distance, uint32_t layerMask,
                                bool hitTriggers = false) const;

 private:
  class Listener;
  friend class Listener;
  struct Watched {
    b2Joint* joint;
    float breakForce;
    uintptr_t owner;
  };

  void RecordContact(b2Contact* contact, ContactEvent::Phase phase);
  void CollectStays();
  void StopRunawayBodies();
  void CheckBreaks(float invDt);
  void RunDeferred();

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  LayerMatrix layers_;
  std::vector<ContactEvent> pending_;
  std::vector<ContactEvent> delivering_;
  std::vector<b2Contact*> begunThisStep_;
  std::vector<Watched> watched_;
  std::vector<JointBreakEvent> breaks_;
  std::vector<JointBreakEvent> breaksDelivering_;
  std::vector<std::function<void()>> deferred_;
  std::function<void(uintptr_t)> jointGone_;
  std::function<void(uintptr_t)> fixtureGone_;
  std::function<bool(uintptr_t, uintptr_t, bool)> stayHeard_;
  uint64_t steps_ = 0;
  bool stepping_ = false;
};

// The layer of a fixture, from its filter category.
int FixtureLayer(const b2Fixture& fixture);

}  // namespace engine
