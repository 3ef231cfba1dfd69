/*
 * Turns collider components into Box2D fixtures and keeps them matched to the scene. OnEnable, the
 * shape setters and PreStep lead to Build, which picks the body, works out where the shape sits in
 * it and has the subclass's BuildFixture add the fixture. What the last build used is remembered
 * in live_, so an unchanged collider keeps its fixture and its contacts. A change made while the
 * world is locked only sets the dirty flag, and PreStep finishes it. Material changes take a
 * separate path through ApplyMaterial, which edits the fixture in place.
 */
#include "engine/physics/collider2d.h"

#include <cmath>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_builder.h"

namespace engine {
namespace {

// One shared object, so its address stays the same. PreStep compares material addresses, and a new
// default on each call would look like a change every time.
const PhysicsMaterial2D& DefaultMaterial() {
  static const PhysicsMaterial2D kDefault;  // immutable, never written
  return kDefault;
}

// The scale is fixed at 1 because a Box2D body has only position and angle. The object's scale
// therefore ends up in toBody and is baked into the shape's points.
Affine2 Pose(Vec2 p, float degrees) { return Affine2::TRS(p, degrees, {1.0f, 1.0f}); }

// The tolerance absorbs the rounding left by inverting and multiplying matrices. A NaN entry fails
// its comparison, so such a matrix counts as different.
bool NearlyEqual(const Affine2& a, const Affine2& b) {
  constexpr float e = 1e-5f;
  return std::fabs(a.a - b.a) < e && std::fabs(a.b - b.b) < e && std::fabs(a.c - b.c) < e && std::fabs(a.d - b.d) < e &&
         std::fabs(a.tx - b.tx) < e && std::fabs(a.ty - b.ty) < e;
}

}  // namespace

// A missing or non-object value gives null, which lets the caller keep what it has. Inside the
// object, missing fields get the defaults: {"friction": 0.1} yields friction 0.1 and bounciness 0.
SharedMaterial2D ReadMaterial(const nlohmann::json& fields, std::string_view key) {
  auto it = fields.find(key);
  if (it == fields.end() || !it->is_object()) return nullptr;
  return PhysicsMaterial2D::Make(it->value("friction", 0.4f), it->value("bounciness", 0.0f));
}

// Absent fields keep their current values. Nothing is rebuilt here; the new values are used when a
// fixture is next made.
void Collider2D::Read(const nlohmann::json& f, LoadContext& ctx) {
  isTrigger_ = f.value("isTrigger", isTrigger_);
  density_ = f.value("density", density_);
  // Written as a negated comparison so that NaN, which fails every ordering test, is rejected
  // along with negative numbers.
  if (!(density_ >= 0.0f) || !IsUsableAmount(density_)) {
    ctx.Error("collider on " + ctx.Owner().Path() + ": density must be 0 or more");
    density_ = 1.0f;
  }
  offset_ = ReadVec2(f, "offset", offset_);
  if (auto m = ReadMaterial(f, "material")) material_ = std::move(m);
}

const PhysicsMaterial2D& Collider2D::EffectiveMaterial() const {
  if (material_) return *material_;
  // Relies on live_->rigidbody, so Build has to store the body there before asking for the
  // material.
  if (Rigidbody2D* rb = live_->rigidbody; rb && rb->SharedMaterial()) return *rb->SharedMaterial();
  return DefaultMaterial();
}

// An unchanged value returns early because a rebuild would end the current contacts. A real change
// needs the rebuild, as both the sensor flag and the density depend on it.
void Collider2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

// An unusable density is ignored and the old one stays, whereas Read reports it and falls back to
// 1.
void Collider2D::SetDensity(float density) {
  if (!(density >= 0.0f) || !IsUsableAmount(density)) return;
  density_ = density;
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

// Friction and bounce can be changed on a living fixture, so no rebuild is needed and contacts
// survive.
void Collider2D::SetSharedMaterial(SharedMaterial2D material) {
  material_ = std::move(material);
  ApplyMaterial();
}

// Build compares placement and layer, not size, radius or points. Without the zeroed matrix, a new
// size on an unmoved object would look like no change. If the world is locked, the zeroed matrix
// stays until PreStep, so the request is not lost. Before OnEnable there is no system and the
// stored fields simply wait.
void Collider2D::ShapeChanged() {
  if (!live_->system) return;
  live_->toBody = Affine2{0, 0, 0, 0, 0, 0};  // force a rebuild
  Build();
}

void Collider2D::Refresh() {
  if (!live_->system) return;
  live_->toBody = Affine2{0, 0, 0, 0, 0, 0};
  Build();
}

void Collider2D::OnEnable() {
  Scene* scene = GetScene();
  if (!scene) return;
  PhysicsSystem& sys = PhysicsSystem::Of(*scene);
  // Must be set before Build, which does nothing without a system.
  live_->system = &sys;
  PhysicsSystem::AddTo(sys.colliders_, *this);
  live_->toBody = Affine2{0, 0, 0, 0, 0, 0};
  Build();
}

void Collider2D::OnDisable() {
  PhysicsSystem* sys = live_->system;
  if (!sys) return;
  // Detach needs live_->system to destroy the static body, so the pointer is cleared last.
  Detach();
  PhysicsSystem::RemoveFrom(sys->colliders_, *this);
  live_->system = nullptr;
}

void Collider2D::OnDestroy() {
  // Nothing may be delivered to or about a collider that is going away.
  if (Scene* scene = GetScene())
    if (auto* sys = scene->FindSystem<PhysicsSystem>()) sys->world().ForgetOwner(reinterpret_cast<uintptr_t>(this));
}

// The walk includes every ancestor: an object whose parent is waiting to be destroyed gets no
// shape either.
bool Collider2D::ShouldExist() const {
  if (!IsActiveAndEnabled()) return false;
  for (const GameObject* o = &gameObject(); o; o = o->Parent())
    if (o->IsDestroyPending()) return false;
  return true;
}

// The search starts at this object and skips components whose Body() is null. With live bodies on
// a child and its parent, the child's collider takes the child's; if only the parent's is live, it
// takes the parent's.
Rigidbody2D* Collider2D::FindRigidbody() const {
  for (const GameObject* o = &gameObject(); o; o = o->Parent())
    if (Rigidbody2D* rb = o->FindComponent<Rigidbody2D>([](const Rigidbody2D& r) { return r.Body() != nullptr; }))
      return rb;
  return nullptr;
}

void Collider2D::Detach(bool keepOwnBody) {
  PhysicsSystem* sys = live_->system;
  if (live_->fixture) {
    b2Fixture* f = live_->fixture;
    // Cleared before DestroyFixture, which can call the contact listener, so Fixture() already
    // returns null during those callbacks.
    live_->fixture = nullptr;
    b2Body* body = f->GetBody();
    body->DestroyFixture(f);  // ends its contacts: exit events follow after the next step
    // Box2D recomputes the mass when a fixture goes, so ApplyMass has to run after it. The
    // comparison skips a component that no longer drives this body.
    if (live_->rigidbody && live_->rigidbody->Body() == body) live_->rigidbody->ApplyMass();
  }
  if (live_->ownBody && !keepOwnBody && sys) {
    sys->world().DestroyBody(live_->ownBody);
    live_->ownBody = nullptr;
  }
  live_->rigidbody = nullptr;
  // The mark makes the next PreStep go through Build again. After a completed rebuild that pass
  // finds nothing changed and clears it.
  live_->dirty = true;
}

void Collider2D::Build() {
  PhysicsSystem* sys = live_->system;
  if (!sys) return;
  // Box2D does not allow bodies or fixtures to be created or destroyed during a step, for example
  // from a contact callback.
  if (sys->world().IsLocked()) {
    live_->dirty = true;  // picked up before the next step
    return;
  }
  live_->dirty = false;
  if (!ShouldExist()) {
    Detach();
    return;
  }
  Rigidbody2D* rb = FindRigidbody();
  const Transform& t = transform();
  const Affine2& toWorld = t.LocalToWorld();
  Affine2 bodyPose;
  if (rb) {
    const Transform& bt = rb->transform();
    bodyPose = Pose(bt.Position().xy(), bt.Rotation());
  } else {
    bodyPose = Pose(t.Position().xy(), t.Rotation());
  }
  // Maps local points to the world, then into the body's unscaled frame. With the body's object at
  // (10, 0) and a child at (12, 1) scaled by 2, all unrotated, local (0.5, 0) becomes world (13,
  // 1) and body point (3, 1).
  const Affine2 toBody = bodyPose.Inverse() * toWorld;
  const int layer = gameObject().Layer();
  // True when the collider stays on the same rigid body, or was static and still is. Without a
  // fixture there is nothing to keep, so it is false.
  const bool sameBody =
      live_->fixture && ((rb && live_->rigidbody == rb) || (!rb && !live_->rigidbody && live_->ownBody));
  if (sameBody && layer == live_->layer && NearlyEqual(toBody, live_->toBody)) {
    live_->localStamp = t.LocalChangeStamp();
    live_->toWorld = toWorld;
    return;  // nothing that matters changed: keep the fixture and its contacts
  }
  const bool keepOwn = !rb;
  // A collider that stays static keeps its own body for reuse; one that now has a rigid body gives
  // it up.
  Detach(keepOwn);
  b2Body* body = nullptr;
  if (rb) {
    body = rb->Body();
  } else {
    const Vec3 p = t.Position();
    // The old fixture is already gone here, so a refused position leaves the collider without a
    // shape.
    if (!IsUsablePoint(p.xy()) || !IsUsableAmount(t.Rotation())) {
      spdlog::error("collider on {}: position ({}, {}) is outside the world; no shape is made", gameObject().Path(),
                    p.x, p.y);
      live_->dirty = false;
      return;
    }
    if (!live_->ownBody) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position.Set(p.x, p.y);
      def.angle = DegToRad(t.Rotation());
      live_->ownBody = sys->world().box2d().CreateBody(&def);
    } else {
      live_->ownBody->SetTransform(b2Vec2(p.x, p.y), DegToRad(t.Rotation()));
    }
    live_->ownBodyStamp = t.WorldChangeStamp();
    body = live_->ownBody;
  }
  // Stored before EffectiveMaterial runs, since that looks up the body's material through it.
  live_->rigidbody = rb;
  live_->toBody = toBody;
  live_->toWorld = toWorld;
  live_->layer = layer;
  live_->localStamp = t.LocalChangeStamp();
  const PhysicsMaterial2D& m = EffectiveMaterial();
  live_->material = &m;
  live_->materialVersion = m.Version();
  b2FixtureDef def;
  def.friction = m.Friction();
  def.restitution = m.Bounciness();
  // A trigger adds no mass: with density 3 and area 2 it contributes 0 instead of 6.
  def.density = isTrigger_ ? 0.0f : std::max(density_, 0.0f);
  def.isSensor = isTrigger_;
  def.filter = sys->world().Layers().FilterFor(layer);
  // The collider's address leads from a fixture back to its component. OnDestroy hands the same
  // value to ForgetOwner.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  live_->error.clear();
  // Let the fixture mass settle into the body's own mass settings right away.
  live_->fixture = BuildFixture(*body, toBody, toWorld, def, live_->error);
  if (!live_->fixture && !live_->error.empty()) spdlog::error("collider on {}: {}", gameObject().Path(), live_->error);
  // Comes after the fixture exists, so that its mass is counted. A static body needs no mass.
  if (rb) rb->ApplyMass();
}

void Collider2D::ApplyMaterial() {
  b2Fixture* f = live_->fixture;
  if (!f) return;
  const PhysicsMaterial2D& m = EffectiveMaterial();
  // Recorded even if the numbers turn out equal, otherwise PreStep would see a different material
  // before each step.
  live_->material = &m;
  live_->materialVersion = m.Version();
  if (f->GetFriction() == m.Friction() && f->GetRestitution() == m.Bounciness()) return;
  f->SetFriction(m.Friction());
  f->SetRestitution(m.Bounciness());
  f->GetBody()->SetAwake(true);  // a resting body may now slide or bounce
  // Ongoing contacts mixed their values when they began: mix them again.
  for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    // The list holds contacts of every fixture on the body, so those of other colliders are passed
    // over. Box2D mixes friction as the square root of the product: 0.9 against 0.4 gives 0.6. For
    // restitution it takes the larger value.
    if (c->GetFixtureA() == f || c->GetFixtureB() == f) {
      c->ResetFriction();
      c->ResetRestitution();
      e->other->SetAwake(true);
    }
  }
}

// Compares change stamps first, rebuilds only if something may have moved, and looks at the
// material last. An idle collider costs a few comparisons.
void Collider2D::PreStep() {
  if (!live_->dirty) {
    const Transform& t = transform();
    // A static collider watches the world stamp, because a moving parent must carry its body
    // along.
    if (live_->ownBody) {
      const std::uint64_t stamp = t.WorldChangeStamp();
      if (stamp != live_->ownBodyStamp) {
        // Moving a static body re-inserts every segment of a long ground chain into the broad
        // phase: only do it when the object really moved, not when it was merely touched.
        if (live_->fixture && NearlyEqual(t.LocalToWorld(), live_->toWorld) && FindRigidbody() == nullptr)
          live_->ownBodyStamp = stamp;
        else
          live_->dirty = true;
      }
    } else if (live_->rigidbody && &live_->rigidbody->gameObject() != &gameObject()) {
      // The body carries its shapes with it, so only this object's own placement is watched. When
      // both share one object the check is skipped, as transform changes there are the body's own
      // motion.
      if (t.LocalChangeStamp() != live_->localStamp) live_->dirty = true;
    }
    // The collision filter is fixed into the fixture from the layer, so a new layer needs a new
    // fixture.
    if (gameObject().Layer() != live_->layer) live_->dirty = true;
  }
  if (live_->dirty) {
    // A re-parented or moved child may now belong to another body (or to none).
    if (live_->ownBody && !live_->fixture) {
      Build();
    } else if (live_->ownBody && FindRigidbody() == nullptr) {
      // The body is moved first and the shape stays put inside it. Going from (0, 0) to (5, 0) at
      // scale 1 leaves toBody at identity, so Build returns early and contacts are kept.
      const Transform& t = transform();
      const Vec3 p = t.Position();
      if (IsUsablePoint(p.xy()) && IsUsableAmount(t.Rotation()))  // else Build refuses the move
        live_->ownBody->SetTransform(b2Vec2(p.x, p.y), DegToRad(t.Rotation()));
      // Build's early return leaves this stamp alone; without setting it here, the next step would
      // see the same move again.
      live_->ownBodyStamp = t.WorldChangeStamp();
      Build();  // keeps the fixture unless the scale or layer changed
    } else {
      Build();
    }
  }
  // The body's material can be swapped, or a shared material edited, without a call to this
  // collider. The pointer reveals the first, the version the second.
  const PhysicsMaterial2D& m = EffectiveMaterial();
  if (&m != live_->material || m.Version() != live_->materialVersion) ApplyMaterial();
}

unsigned Collider2D::HeardStayHooks() {
  // Components join or leave the object or its body's object: both are in this tree. Nothing
  // joined or left anywhere in the scene since the last look spares the walk to the root.
  const Scene* scene = GetScene();
  const std::uint64_t sceneVersion = scene ? scene->StructureVersion() : 0;
  // A different body means different listeners, so the cached hooks count only while the body is
  // the same.
  if (live_->rigidbody == live_->stayBody) {
    if (sceneVersion == live_->staySceneVersion) return live_->stayHooks;
    if ((scene ? gameObject().TreeVersion() : 0) == live_->stayVersion) {
      // Something changed in the scene but not in this tree. Noting the scene's version lets the
      // next call stop at the first comparison.
      live_->staySceneVersion = sceneVersion;
      return live_->stayHooks;
    }
  }
  const std::uint64_t version = scene ? gameObject().TreeVersion() : 0;
  unsigned hooks = 0;
  GameObject& go = gameObject();
  GameObject* bodyObject = live_->rigidbody ? &live_->rigidbody->gameObject() : nullptr;
  // When the body sits on the same object, the second entry is null, so its components are not
  // asked twice.
  for (GameObject* target : {&go, bodyObject == &go ? nullptr : bodyObject}) {
    if (!target) continue;
    for (std::size_t i = 0; i < target->ComponentCount(); ++i)
      if (const Component* c = target->ComponentAt(i)) hooks |= c->StayHooks();
  }
  live_->stayHooks = hooks;
  live_->stayVersion = version;
  live_->staySceneVersion = sceneVersion;
  live_->stayBody = live_->rigidbody;
  return hooks;
}

// --- shapes ---------------------------------------------------------------------------------

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::Read(const nlohmann::json& f, LoadContext& ctx) {
  Collider2D::Read(f, ctx);
  size_ = ReadVec2(f, "size", size_);
}

// Transforms each corner separately, so rotation and uneven scale are carried into the polygon.
// Size (2, 1) with offset (1, 0) gives (0, -0.5), (2, -0.5), (2, 0.5) and (0, 0.5) before the
// transform.
b2Fixture* BoxCollider2D::BuildFixture(b2Body& body, const Affine2& toBody, const Affine2&, b2FixtureDef& def,
                                       std::string& error) {
  const Vec2 h = size_ * 0.5f;
  const Vec2 o = Offset();
  const Vec2 corners[4] = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y}, o + Vec2{-h.x, h.y}};
  b2Vec2 pts[4];
  for (int i = 0; i < 4; ++i) pts[i] = ToB2(toBody.Apply(corners[i]));
  PolygonResult r = MakePolygon(pts);
  if (!r.shape) {
    error = "box of size (" + std::to_string(size_.x) + ", " + std::to_string(size_.y) + ") is too small: " + r.error;
    return nullptr;
  }
  // Pointing at a local shape is fine because CreateFixture makes its own copy.
  def.shape = &*r.shape;
  return body.CreateFixture(&def);
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::Read(const nlohmann::json& f, LoadContext& ctx) {
  Collider2D::Read(f, ctx);
  radius_ = f.value("radius", radius_);
}

// A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 under scale (2, 3)
// becomes 1.5.
b2Fixture* CircleCollider2D::BuildFixture(b2Body& body, const Affine2& toBody, const Affine2&, b2FixtureDef& def,
                                          std::string& error) {
  const float sx = std::sqrt(toBody.a * toBody.a + toBody.b * toBody.b);
  const float sy = std::sqrt(toBody.c * toBody.c + toBody.d * toBody.d);
  auto c = MakeCircle(radius_ * std::max(sx, sy), ToB2(toBody.Apply(Offset())));
  if (!c) {
    error = "circle radius " + std::to_string(radius_) + " is too small";
    return nullptr;
  }
  def.shape = &*c;
  return body.CreateFixture(&def);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::Read(const nlohmann::json& f, LoadContext& ctx) {
  Collider2D::Read(f, ctx);
  if (auto it = f.find("points"); it != f.end() && it->is_array()) {
    // Given points replace the default square instead of adding to it. A wrong count is reported,
    // but the points are still stored.
    points_.clear();
    for (const auto& p : *it) points_.push_back(ReadVec2(p));
    if (points_.size() < 3 || points_.size() > static_cast<size_t>(b2_maxPolygonVertices))
      ctx.Error("PolygonCollider2D on " + ctx.Owner().Name() + ": needs 3 to 8 points, has " +
                std::to_string(points_.size()));
  }
}

b2Fixture* PolygonCollider2D::BuildFixture(b2Body& body, const Affine2& toBody, const Affine2&, b2FixtureDef& def,
                                           std::string& error) {
  std::vector<b2Vec2> pts;
  pts.reserve(points_.size());
  // The offset is added before the transform, so it scales and turns with the object: offset (1,
  // 0) at scale 2 shifts the shape by 2.
  for (const Vec2& p : points_) pts.push_back(ToB2(toBody.Apply(p + Offset())));
  PolygonResult r = MakePolygon(pts);
  if (!r.shape) {
    error = r.error;
    return nullptr;
  }
  def.shape = &*r.shape;
  return body.CreateFixture(&def);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::SetLoop(bool loop) {
  loop_ = loop;
  ShapeChanged();
}

// The number of points is not checked here; BuildFixture reports too few of them.
void EdgeCollider2D::Read(const nlohmann::json& f, LoadContext& ctx) {
  Collider2D::Read(f, ctx);
  loop_ = f.value("loop", loop_);
  if (auto it = f.find("points"); it != f.end() && it->is_array()) {
    points_.clear();
    for (const auto& p : *it) points_.push_back(ReadVec2(p));
  }
}

b2Fixture* EdgeCollider2D::BuildFixture(b2Body& body, const Affine2& toBody, const Affine2& toWorld, b2FixtureDef& def,
                                        std::string& error) {
  // Orientation is decided in the world (solid side down / inside), then the points are
  // carried into the body's frame, which is a rigid motion and keeps that orientation.
  std::vector<b2Vec2> world;
  world.reserve(points_.size());
  for (const Vec2& p : points_) world.push_back(ToB2(toWorld.Apply(p + Offset())));
  // Box2D chains collide on one side only, and the order of the points decides which.
  std::vector<b2Vec2> oriented = loop_ ? OrientLoop(world) : OrientGroundLine(world);
  if (oriented.empty()) {
    error = "an edge collider needs at least " + std::string(loop_ ? "3" : "2") + " distinct points";
    return nullptr;
  }
  // The object's scale cancels out in this product, leaving the inverse of the body's pose. With
  // an unrotated body at (10, 0), world (12, 1) becomes (2, 1).
  const Affine2 bodyFromWorld = toBody * toWorld.Inverse();
  for (b2Vec2& p : oriented) p = ToB2(bodyFromWorld.Apply(FromB2(p)));
  b2ChainShape chain;
  if (!MakeChainAsGiven(chain, oriented, loop_)) {
    error = "edge collider points are degenerate";
    return nullptr;
  }
  def.shape = &chain;
  return body.CreateFixture(&def);
}

}  // namespace engine
