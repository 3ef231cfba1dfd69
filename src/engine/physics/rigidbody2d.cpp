/*
 * Keeps a Box2D body and a scene object's transform in agreement, and holds the settings from
 * which the body can be made again. Read fills and checks those settings, OnEnable builds the body
 * and rehomes colliders, and OnDisable undoes both. Setters store their value and pass it to the
 * body if there is one; changes that affect mass go through ApplyMass. The transform's change
 * stamp, saved in live_->syncedStamp, shows which side is current: when it differs, the object has
 * moved and PreStep brings the body after it.
 */
#include "engine/physics/rigidbody2d.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_units.h"

namespace engine {

const char* ToString(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic:
      return "Dynamic";
    case RigidbodyType2D::Kinematic:
      return "Kinematic";
    case RigidbodyType2D::Static:
      return "Static";
  }
  return "Dynamic";
}

namespace {
b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}
}  // namespace

// Absent fields keep their present values. Values out of range are reported and replaced, so
// loading goes on with settings that CreateBody can use.
void Rigidbody2D::Read(const nlohmann::json& f, LoadContext& ctx) {
  if (auto it = f.find("bodyType"); it != f.end()) {
    // A bodyType that is not a string becomes empty text and so ends in the error branch, with
    // type_ unchanged.
    const std::string t = it->is_string() ? it->get<std::string>() : "";
    if (t == "Dynamic")
      type_ = RigidbodyType2D::Dynamic;
    else if (t == "Kinematic")
      type_ = RigidbodyType2D::Kinematic;
    else if (t == "Static")
      type_ = RigidbodyType2D::Static;
    else
      ctx.Error("Rigidbody2D: unknown bodyType " + it->dump());
  }
  mass_ = f.value("mass", mass_);
  useAutoMass_ = f.value("useAutoMass", useAutoMass_);
  gravityScale_ = f.value("gravityScale", gravityScale_);
  linearDrag_ = f.value("linearDrag", linearDrag_);
  angularDrag_ = f.value("angularDrag", angularDrag_);
  freezeRotation_ = f.value("freezeRotation", freezeRotation_);
  continuous_ = f.value("continuous", continuous_);
  if (f.contains("centerOfMass")) centerOfMass_ = ReadVec2(f["centerOfMass"]);
  initialVelocity_ = ReadVec2(f, "velocity", initialVelocity_);
  initialAngularVelocity_ = f.value("angularVelocity", initialAngularVelocity_);
  if (auto m = ReadMaterial(f, "material")) material_ = std::move(m);
  const std::string where = "Rigidbody2D on " + ctx.Owner().Path() + ": ";
  if (!IsUsableMass(mass_)) {
    ctx.Error(where + "mass must be above 0 and at most 1e9, is " + std::to_string(mass_));
    mass_ = 1.0f;
  }
  if (!IsUsableAmount(gravityScale_)) {
    ctx.Error(where + "gravityScale is out of range");
    gravityScale_ = 1.0f;
  }
  // Written as a negated comparison so that NaN is rejected too.
  if (!(linearDrag_ >= 0.0f) || !IsUsableAmount(linearDrag_) || !(angularDrag_ >= 0.0f) ||
      !IsUsableAmount(angularDrag_)) {
    ctx.Error(where + "linearDrag and angularDrag must be 0 or more");
    // Each drag is repaired on its own: with linearDrag -2 and angularDrag 0.3, the first becomes
    // 0 and the second stays 0.3.
    linearDrag_ = std::max(0.0f, IsUsableAmount(linearDrag_) ? linearDrag_ : 0.0f);
    angularDrag_ = std::max(0.0f, IsUsableAmount(angularDrag_) ? angularDrag_ : 0.0f);
  }
  if (centerOfMass_ && !IsUsablePoint(*centerOfMass_)) {
    ctx.Error(where + "centerOfMass is out of range");
    centerOfMass_.reset();
  }
  // One bad value resets both velocities, so the body does not start with half of a broken pair.
  if (!IsUsableAmount(initialVelocity_) || !IsUsableAmount(initialAngularVelocity_)) {
    ctx.Error(where + "velocity is out of range");
    initialVelocity_ = {};
    initialAngularVelocity_ = 0.0f;
  }
}

void Rigidbody2D::OnEnable() {
  Scene* scene = GetScene();
  if (!scene) return;
  PhysicsSystem& sys = PhysicsSystem::Of(*scene);
  // Must be set before CreateBody and RehomeColliders, since both return at once without a system.
  // If CreateBody refuses the pose, the component stays registered without a body.
  live_->system = &sys;
  PhysicsSystem::AddTo(sys.bodies_, *this);
  CreateBody();
  RehomeColliders();
}

void Rigidbody2D::OnDisable() {
  PhysicsSystem* sys = live_->system;
  // No system means that OnEnable found no scene, or that this has already run, so there is
  // nothing to undo.
  if (!sys) return;
  // Colliders leave first so that they are not destroyed with the body behind our back.
  b2Body* old = live_->body;
  if (old) {
    for (Collider2D* c : sys->colliders_)
      if (c->live_->rigidbody == this) c->Detach();
  }
  // Runs while live_->system is still set, because DestroyBody reaches the world through it.
  DestroyBody();
  PhysicsSystem::RemoveFrom(sys->bodies_, *this);
  live_->system = nullptr;
  // What stays in the scene falls back to a parent's body or becomes static.
  for (Collider2D* c : sys->colliders_)
    if (c->live_->dirty && c->ShouldExist()) c->Build();
}

void Rigidbody2D::CreateBody() {
  // Makes a second call harmless: an existing body is kept, not replaced and leaked.
  if (live_->body || !live_->system) return;
  const Transform& t = transform();
  b2BodyDef def;
  def.type = ToBox2D(type_);
  const Vec3 p = t.Position();
  if (!IsUsablePoint(p.xy()) || !IsUsableAmount(t.Rotation())) {
    spdlog::error("Rigidbody2D on {}: position ({}, {}) is outside the world; no body is made", gameObject().Path(),
                  p.x, p.y);
    return;
  }
  def.position.Set(p.x, p.y);
  def.angle = DegToRad(t.Rotation());
  def.gravityScale = gravityScale_;
  def.linearDamping = linearDrag_;
  def.angularDamping = angularDrag_;
  def.fixedRotation = freezeRotation_;
  def.bullet = continuous_;
  // SetVelocity writes initialVelocity_ as well, so a velocity set while there is no body takes
  // effect here.
  def.linearVelocity = ToB2(initialVelocity_);
  def.angularVelocity = DegToRad(initialAngularVelocity_);
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  PhysicsWorld& w = live_->system->world();
  // Hooks never run inside Box2D callbacks, so the world is only locked if someone calls us
  // from a Box2D callback of their own; refuse rather than assert.
  if (w.IsLocked()) {
    spdlog::error("Rigidbody2D on {}: cannot create a body while the world steps", gameObject().Name());
    return;
  }
  live_->body = w.box2d().CreateBody(&def);
  // Depth counts the ancestors: 0 for a root object, 2 for a grandchild. PreStep compares against
  // it to notice re-parenting.
  live_->depth = 0;
  for (GameObject* o = gameObject().Parent(); o; o = o->Parent()) ++live_->depth;
  live_->system->orderDirty_ = true;
  // The body was just made from the object's pose, so the two agree; without the stamp PreStep
  // would take this for a move by the game.
  RecordStamp();
  ApplyMass();
}

void Rigidbody2D::DestroyBody() {
  if (!live_->body) return;
  b2Body* body = live_->body;
  // Cleared before the world destroys the body, because that calls the gone handlers, and code
  // they reach must not find a dying body through Body().
  live_->body = nullptr;
  live_->system->world().DestroyBody(body);
}

void Rigidbody2D::RehomeColliders() {
  if (!live_->system) return;
  for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>()) {
    if (!c->live_->system) continue;
    // Only colliders whose nearest rigid body has changed, or that hold a body of their own, are
    // rebuilt; the others keep their fixtures.
    if (c->FindRigidbody() != c->live_->rigidbody || c->live_->ownBody) c->Build();
  }
  ApplyMass();
}

// Lets Box2D work out mass, centre and inertia from the fixtures, then scales the result to the
// wanted mass and moves it to the wanted centre. Has to run after any change to fixtures or mass
// settings, and after Box2D calls that reset mass data themselves. Does nothing for kinematic and
// static bodies, which have no mass in Box2D.
void Rigidbody2D::ApplyMass() {
  b2Body* body = live_->body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  body->ResetMassData();  // mass, centre and inertia from the fixtures' densities
  b2MassData auto_;
  body->GetMassData(&auto_);
  b2MassData md;
  const float autoMass = auto_.mass;
  // GetMassData gives inertia about the body's origin; subtracting mass times squared distance
  // leaves the inertia about the centre. With mass 2, centre (3, 0) and I = 20 that is 20 - 2 * 9
  // = 2.
  const float autoCentreInertia = auto_.I - autoMass * b2Dot(auto_.center, auto_.center);
  // The configured mass also serves as the fallback when automatic mass is on but the fixtures
  // give no usable value.
  md.mass = useAutoMass_ && IsUsableMass(autoMass) ? autoMass : mass_;
  md.center = centerOfMass_ ? ToB2(*centerOfMass_) : auto_.center;
  if (!IsUsablePoint(md.center)) md.center.SetZero();
  // Inertia grows in proportion to mass for the same shape: 2 at an automatic mass of 2 becomes 4
  // at a mass of 4.
  float centreInertia = autoMass > 0.0f ? autoCentreInertia * (md.mass / autoMass) : 0.0f;
  if (!(centreInertia > 0.0f) || !std::isfinite(centreInertia))
    centreInertia = 0.1f * md.mass;  // a body without shapes still turns
  // SetMassData expects inertia about the origin again, so the centre's share is added back: 4 + 4
  // * 9 = 40 for mass 4 with its centre at (3, 0).
  md.I = freezeRotation_ ? 0.0f : centreInertia + md.mass * b2Dot(md.center, md.center);
  // Box2D takes the centre's share off again and asserts that something is left: far from the
  // origin, float rounding can leave nothing, so the centre moves to the body's origin then.
  if (!freezeRotation_ && !(md.I - md.mass * b2Dot(md.center, md.center) > 0.0f)) {
    md.center.SetZero();
    md.I = centreInertia;
  }
  body->SetMassData(&md);
  body->SetAwake(true);  // a resting body must feel its new mass (and its joints the new load)
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  type_ = type;
  if (live_->body) {
    live_->body->SetType(ToBox2D(type));
    // SetType makes Box2D recompute mass from the fixtures, which drops the configured mass and
    // centre; this puts them back.
    ApplyMass();
  }
}

float Rigidbody2D::Mass() const {
  // Box2D reports 0 for kinematic and static bodies, so for those the configured mass is returned.
  if (live_->body && live_->body->GetType() == b2_dynamicBody) return live_->body->GetMass();
  return mass_;
}

void Rigidbody2D::SetMass(float kg) {
  // A refused value leaves both the setting and the body as they were.
  if (!IsUsableMass(kg)) {
    spdlog::error("Rigidbody2D on {}: mass {} refused (above 0 and at most 1e9)", gameObject().Path(), kg);
    return;
  }
  mass_ = kg;
  ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
  useAutoMass_ = on;
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  // Unusable values are dropped without a log entry, here and in the drag and velocity setters.
  if (!IsUsableAmount(scale)) return;
  gravityScale_ = scale;
  if (live_->body) live_->body->SetGravityScale(scale);
}

void Rigidbody2D::SetLinearDrag(float d) {
  if (!(d >= 0.0f) || !IsUsableAmount(d)) return;
  linearDrag_ = d;
  if (live_->body) live_->body->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
  if (!(d >= 0.0f) || !IsUsableAmount(d)) return;
  angularDrag_ = d;
  if (live_->body) live_->body->SetAngularDamping(d);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (live_->body) {
    // This resets the mass data inside Box2D, so ApplyMass has to follow it and not come before.
    live_->body->SetFixedRotation(on);
    ApplyMass();
  }
}

// Measured about the body's origin, not its centre of mass; 0 without a body.
float Rigidbody2D::Inertia() const { return live_->body ? live_->body->GetInertia() : 0.0f; }

Vec2 Rigidbody2D::CenterOfMass() const {
  if (live_->body) return FromB2(live_->body->GetLocalCenter());
  return centerOfMass_.value_or(Vec2{});
}

void Rigidbody2D::SetCenterOfMass(Vec2 local) {
  if (!IsUsablePoint(local)) return;
  centerOfMass_ = local;
  ApplyMass();
}

void Rigidbody2D::ResetCenterOfMass() {
  // With no centre set, ApplyMass goes back to the one derived from the fixtures.
  centerOfMass_.reset();
  ApplyMass();
}

Vec2 Rigidbody2D::WorldCenterOfMass() const {
  // The body's own world centre is out of date while a move is pending, so the local centre is
  // rotated and shifted by the object's pose. At 90 degrees a local centre of (1, 0) becomes an
  // offset of (0, 1).
  if (live_->body && MovedByGame()) {
    const Vec2 c = FromB2(live_->body->GetLocalCenter());
    const float r = DegToRad(transform().Rotation());
    const float cs = std::cos(r), sn = std::sin(r);
    return transform().Position().xy() + Vec2{cs * c.x - sn * c.y, sn * c.x + cs * c.y};
  }
  if (live_->body) return FromB2(live_->body->GetWorldCenter());
  return transform().TransformPoint(CenterOfMass());
}

Vec2 Rigidbody2D::Velocity() const { return live_->body ? FromB2(live_->body->GetLinearVelocity()) : initialVelocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!IsUsableAmount(v)) return;
  initialVelocity_ = v;
  if (live_->body) live_->body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::AngularVelocity() const {
  return live_->body ? RadToDeg(live_->body->GetAngularVelocity()) : initialAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!IsUsableAmount(degreesPerSecond)) return;
  initialAngularVelocity_ = degreesPerSecond;
  if (live_->body) live_->body->SetAngularVelocity(DegToRad(degreesPerSecond));
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
  // Without a body there is no centre to turn about, so the spin adds nothing to the result.
  if (!live_->body) return initialVelocity_;
  return FromB2(live_->body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  // Without a body the force is lost, not kept for later.
  if (!live_->body || !IsUsableAmount(force)) return;
  // An impulse changes velocity at once: 6 N*s on 2 kg adds 3 m/s. A force is gathered and acts
  // over the next step. The true argument wakes a sleeping body, which would otherwise ignore
  // either.
  if (mode == ForceMode2D::Impulse)
    live_->body->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    live_->body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (!live_->body || !IsUsableAmount(force) || !IsUsablePoint(worldPoint)) return;
  PreStep();  // the lever arm is measured from where the object is now
  if (mode == ForceMode2D::Impulse)
    live_->body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  else
    live_->body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!live_->body || !IsUsableAmount(torque)) return;
  if (mode == ForceMode2D::Impulse)
    live_->body->ApplyAngularImpulse(torque, true);
  else
    live_->body->ApplyTorque(torque, true);
}

// Until the next step a body may lag behind a move of its object or of a parent: the
// object's pose is the true one then.
Vec2 Rigidbody2D::Position() const {
  return live_->body && !MovedByGame() ? FromB2(live_->body->GetPosition()) : transform().Position().xy();
}

float Rigidbody2D::Rotation() const {
  return live_->body && !MovedByGame() ? RadToDeg(live_->body->GetAngle()) : transform().Rotation();
}

// Any change of the world transform since the last RecordStamp counts, whether it came from this
// object or from a parent.
bool Rigidbody2D::MovedByGame() const { return transform().WorldChangeStamp() != live_->syncedStamp; }

void Rigidbody2D::SetPosition(Vec2 p) {
  if (live_->body && !IsUsablePoint(p)) {
    spdlog::error("Rigidbody2D on {}: position ({}, {}) is outside the world; not moved", gameObject().Path(), p.x,
                  p.y);
    return;
  }
  if (live_->body) {
    // Take a pending move of the object (or of a parent) first, or writing the body's stale
    // pose back would undo it for this body alone and tear its joints apart.
    PreStep();
    // The order matters from here: the body moves, WriteTransform copies its pose to the object
    // and so changes the stamp, and only then is the stamp recorded. Recording earlier would make
    // this look like a move by the game.
    live_->body->SetTransform(ToB2(p), live_->body->GetAngle());
    WriteTransform();
    RecordStamp();
  } else {
    // Physics has no depth axis, so the object's z is kept.
    const Vec3 cur = transform().Position();
    transform().SetPosition(Vec3{p.x, p.y, cur.z});
  }
}

void Rigidbody2D::SetRotation(float degrees) {
  if (live_->body && !IsUsableAmount(degrees)) return;
  if (live_->body) {
    // As in SetPosition, a pending move is taken first; otherwise the body's stale position would
    // be written back to the object.
    PreStep();
    live_->body->SetTransform(live_->body->GetPosition(), DegToRad(degrees));
    WriteTransform();
    RecordStamp();
  } else {
    transform().SetRotation(degrees);
  }
}

bool Rigidbody2D::IsAwake() const { return live_->body && live_->body->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (live_->body) live_->body->SetAwake(true);
}
void Rigidbody2D::Sleep() {
  // Putting a body to sleep also zeroes its velocities and any gathered forces in Box2D.
  if (live_->body) live_->body->SetAwake(false);
}

void Rigidbody2D::SetSharedMaterial(SharedMaterial2D material) {
  material_ = std::move(material);
  // Colliders notice the change at the next step (they compare the material they use).
}

void Rigidbody2D::PreStep() {
  b2Body* body = live_->body;
  if (!body) return;
  Transform& t = transform();
  // Nothing has changed since the last match, which makes repeated calls cheap and lets the
  // setters call this freely.
  if (t.WorldChangeStamp() == live_->syncedStamp) return;
  // The game moved, turned or re-parented the object: the body follows, and shapes that
  // depend on the object's scale or on a child's placement are rebuilt.
  const Vec3 p = t.Position();
  const float angle = DegToRad(t.Rotation());
  if (!IsUsablePoint(p.xy()) || !IsUsableAmount(angle)) {
    // The game put the object outside the world: the body stays where it was.
    spdlog::error("Rigidbody2D on {}: position ({}, {}) is outside the world; the body stays", gameObject().Path(), p.x,
                  p.y);
    // The bad pose is marked as seen, so the error is logged once per move and Position goes back
    // to reporting the body's pose.
    RecordStamp();
    return;
  }
  const b2Vec2 bp = body->GetPosition();
  // The stamp may have changed for scale or parentage alone; a body already in place is then
  // neither moved nor woken.
  if (std::fabs(bp.x - p.x) > 1e-6f || std::fabs(bp.y - p.y) > 1e-6f || std::fabs(body->GetAngle() - angle) > 1e-6f) {
    body->SetTransform(b2Vec2(p.x, p.y), angle);
    // SetTransform does not wake a body, and a sleeping one would hang where it was put, even in
    // mid-air.
    body->SetAwake(true);
  }
  int depth = 0;
  for (GameObject* o = gameObject().Parent(); o; o = o->Parent()) ++depth;
  // A new depth means the object or one of its ancestors was re-parented, so the system's order
  // has to be worked out again.
  if (depth != live_->depth) {
    live_->depth = depth;
    live_->system->orderDirty_ = true;
  }
  for (Collider2D* c : live_->system->colliders_)
    if (c->live_->rigidbody == this) c->live_->dirty = true;  // rebuilt only if placement changed
  RecordStamp();
}

// Needs an existing body. Setting the transform changes its stamp, so RecordStamp has to follow,
// as it does in SetPosition and SetRotation.
void Rigidbody2D::WriteTransform() {
  b2Body* body = live_->body;
  Transform& t = transform();
  const b2Vec2 p = body->GetPosition();
  const float z = t.Position().z;
  t.SetPosition(Vec3{p.x, p.y, z});
  t.SetRotation(RadToDeg(body->GetAngle()));
}

void Rigidbody2D::RecordStamp() { live_->syncedStamp = transform().WorldChangeStamp(); }

}  // namespace engine
