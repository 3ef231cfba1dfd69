/*
 * Ties the Rigidbody2D on an object to another body, or to the system's ground body, with a Box2D
 * wheel or weld joint. Enabling and most base setters only ask for a joint; Make creates it once
 * both bodies exist and the world is unlocked, and PreStep keeps trying until then. The base class
 * handles anchors, lifetime and breaking, while subclasses supply CreateJoint and adjust springs
 * or motors on the living joint. A joint lost along with a body is made again, but one that broke
 * is final.
 */
#include "engine/physics/joint2d.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

// --- Joint2D --------------------------------------------------------------------------------

void Joint2D::Read(const nlohmann::json& f, LoadContext& ctx) {
  if (auto it = f.find("connectedBody"); it != f.end() && !it->is_null()) {
    ctx.Link(*it, connected_);
    // Remembers that a body was asked for, apart from whether the pointer is set. Make uses it to
    // tell "wait for that body" from "attach to the ground".
    hasConnected_ = true;
  }
  anchor_ = ReadVec2(f, "anchor", anchor_);
  if (f.contains("connectedAnchor")) {
    connectedAnchor_ = ReadVec2(f["connectedAnchor"]);
    autoConnectedAnchor_ = false;
  }
  // Read after connectedAnchor, so an explicit flag wins. With both an anchor and true given,
  // automatic mode stays on and Make overwrites the anchor.
  autoConnectedAnchor_ = f.value("autoConfigureConnectedAnchor", autoConnectedAnchor_);
  enableCollision_ = f.value("enableCollision", enableCollision_);
  if (auto it = f.find("breakForce"); it != f.end() && it->is_number()) breakForce_ = ReadFloat(*it, breakForce_);
  // One bad anchor resets both to the origin.
  if (!IsUsablePoint(anchor_) || !IsUsablePoint(connectedAnchor_)) {
    ctx.Error("joint on " + ctx.Owner().Path() + ": anchor is outside the world");
    anchor_ = {};
    connectedAnchor_ = {};
  }
}

// Passing null is a valid choice: the next Make then ties this body to the ground body.
void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connected_ = body;
  hasConnected_ = body != nullptr;
  Remake();
}
void Joint2D::SetAnchor(Vec2 local) {
  anchor_ = local;
  Remake();
}
// Automatic mode is turned off, or the next Make would replace the given anchor.
void Joint2D::SetConnectedAnchor(Vec2 local) {
  connectedAnchor_ = local;
  autoConnectedAnchor_ = false;
  Remake();
}
void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
  autoConnectedAnchor_ = on;
  Remake();
}
void Joint2D::SetEnableCollision(bool on) {
  enableCollision_ = on;
  Remake();
}

// Updates the watch on a living joint without remaking it. With no joint yet, the value is stored
// and Make registers it.
void Joint2D::SetBreakForce(float newtons) {
  breakForce_ = newtons;
  if (live_->joint && live_->system)
    live_->system->world().WatchBreak(live_->joint, breakForce_, reinterpret_cast<uintptr_t>(this));
}

Vec2 Joint2D::ReactionForce() const {
  if (!live_->joint || !live_->system) return {};
  return FromB2(live_->joint->GetReactionForce(live_->system->LastStepInverse()));
}

float Joint2D::ReactionTorque() const {
  if (!live_->joint || !live_->system) return 0.0f;
  return live_->joint->GetReactionTorque(live_->system->LastStepInverse());
}

void Joint2D::OnEnable() {
  Scene* scene = GetScene();
  // A broken joint is not registered again, so enabling it cannot bring it back.
  if (!scene || live_->broken) return;
  PhysicsSystem& sys = PhysicsSystem::Of(*scene);
  live_->system = &sys;
  PhysicsSystem::AddTo(sys.joints_, *this);
  live_->dirty = true;
  Make();  // may wait for the bodies: retried before every step
}

void Joint2D::OnDisable() {
  PhysicsSystem* sys = live_->system;
  if (!sys) return;
  // DestroyJoint goes through live_->system, so that pointer is cleared last.
  DestroyJoint();
  PhysicsSystem::RemoveFrom(sys->joints_, *this);
  live_->system = nullptr;
}

void Joint2D::OnDestroy() {
  if (Scene* scene = GetScene())
    if (auto* sys = scene->FindSystem<PhysicsSystem>()) sys->world().ForgetOwner(reinterpret_cast<uintptr_t>(this));
}

// Only marks the joint, so several setter calls before a step cost one remake. The old joint goes
// on holding until Make replaces it.
void Joint2D::Remake() { live_->dirty = true; }

// Needs live_->system whenever a joint exists; both callers check it first.
void Joint2D::DestroyJoint() {
  if (!live_->joint) return;
  b2Joint* j = live_->joint;
  live_->joint = nullptr;
  live_->system->world().DestroyJoint(j);
}

// Finds both bodies before touching the old joint. An early return for a missing body or a locked
// world leaves the dirty flag as it was, so a pending request is tried again before the next step.
void Joint2D::Make() {
  PhysicsSystem* sys = live_->system;
  if (!sys || live_->broken || sys->world().IsLocked()) return;
  Rigidbody2D* own = gameObject().GetComponent<Rigidbody2D>();
  if (!own || !own->Body()) return;  // waits for the body
  b2Body* a = own->Body();
  b2Body* b = nullptr;
  if (hasConnected_) {
    // A connected body that is gone or inactive holds nothing; the joint waits for it rather
    // than pinning this body to the world.
    b = connected_ ? connected_->Body() : nullptr;
    if (!b) return;
  } else {
    b = sys->GroundBody();
  }
  // Box2D requires the two bodies of a joint to differ.
  if (a == b) return;
  DestroyJoint();
  live_->dirty = false;
  const b2Vec2 anchorA = ToB2(anchor_);
  b2Vec2 anchorB = ToB2(connectedAnchor_);
  // Picks the point on the other body that coincides with this anchor now, so the joint starts
  // without a pull. With this body at (2, 1), the other at the origin, both unrotated, and anchor
  // (0, -1), the shared point is (2, 0). It is worked out again at each remake.
  if (autoConnectedAnchor_) {
    anchorB = b->GetLocalPoint(a->GetWorldPoint(anchorA));
    connectedAnchor_ = FromB2(anchorB);
  }
  live_->joint = CreateJoint(sys->world().box2d(), *a, *b, anchorA, anchorB);
  if (!live_->joint) return;
  live_->joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  // An infinite limit cannot be exceeded, so it needs no watch.
  if (std::isfinite(breakForce_)) sys->world().WatchBreak(live_->joint, breakForce_, reinterpret_cast<uintptr_t>(this));
}

void Joint2D::PreStep() {
  if (live_->broken) return;
  // The second test also retries when CreateJoint returned null after the flag had been cleared.
  if (live_->dirty || !live_->joint) Make();
}

void Joint2D::JointGone() {
  // Box2D removed it with one of its bodies; make it again once both bodies exist.
  live_->joint = nullptr;
  live_->dirty = true;
}

void Joint2D::Broke(float force) {
  live_->joint = nullptr;  // already destroyed by the world
  // Set before the hooks run, so a hook that disables and enables this component cannot make the
  // joint again.
  live_->broken = true;
  GameObject& go = gameObject();
  // The count is read again on each pass, since a hook may add or remove components.
  for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
    Component* c = go.ComponentAt(i);
    if (c && !c->IsDestroyPending()) c->OnJointBreak2D(force);
  }
  // Comes last, so the hooks still find the joint component on its object.
  if (Scene* s = GetScene()) s->Destroy(*this);
}

// --- WheelJoint2D ---------------------------------------------------------------------------

void WheelJoint2D::Read(const nlohmann::json& f, LoadContext& ctx) {
  Joint2D::Read(f, ctx);
  // Members missing from the object keep their current values, so a partial "suspension" is
  // enough.
  if (auto it = f.find("suspension"); it != f.end() && it->is_object()) {
    suspension_.frequency = it->value("frequency", suspension_.frequency);
    suspension_.dampingRatio = it->value("dampingRatio", suspension_.dampingRatio);
    suspension_.angle = it->value("angle", suspension_.angle);
  }
  if (auto it = f.find("motor"); it != f.end() && it->is_object()) {
    motor_.motorSpeed = it->value("motorSpeed", motor_.motorSpeed);
    motor_.maxMotorTorque = it->value("maxMotorTorque", motor_.maxMotorTorque);
  }
  useMotor_ = f.value("useMotor", useMotor_);
  // The angle may be negative, but frequency and damping may not. One bad value resets the whole
  // suspension to its defaults.
  if (!IsUsableAmount(suspension_.frequency) || !(suspension_.frequency >= 0.0f) ||
      !IsUsableAmount(suspension_.dampingRatio) || !(suspension_.dampingRatio >= 0.0f) ||
      !IsUsableAmount(suspension_.angle)) {
    ctx.Error("WheelJoint2D on " + ctx.Owner().Path() + ": suspension values must be finite and 0 or more");
    suspension_ = JointSuspension2D{};
  }
  // A negative motor speed is accepted and turns the wheel the other way; only the torque must not
  // be negative.
  if (!IsUsableAmount(motor_.motorSpeed) || !IsUsableAmount(motor_.maxMotorTorque) ||
      !(motor_.maxMotorTorque >= 0.0f)) {
    ctx.Error("WheelJoint2D on " + ctx.Owner().Path() + ": motor values must be finite (torque 0 or more)");
    motor_ = JointMotor2D{};
  }
}

b2Joint* WheelJoint2D::CreateJoint(b2World& world, b2Body& a, b2Body& b, b2Vec2 anchorA, b2Vec2 anchorB) {
  b2WheelJointDef def;
  def.bodyA = &a;
  def.bodyB = &b;
  def.localAnchorA = anchorA;
  def.localAnchorB = anchorB;
  // The axis lies in body A's frame, so the suspension direction turns with that body.
  def.localAxisA = AxisFromDegrees(suspension_.angle);
  def.collideConnected = EnableCollision();
  def.enableMotor = useMotor_;
  def.motorSpeed = DegToRad(motor_.motorSpeed);
  def.maxMotorTorque = motor_.maxMotorTorque;
  // The stiffness that gives a certain frequency depends on the masses, so it is worked out from
  // the two actual bodies.
  const SpringCoefficients s = LinearSpring(suspension_.frequency, suspension_.dampingRatio, &a, &b);
  def.stiffness = s.stiffness;
  def.damping = s.damping;
  return world.CreateJoint(&def);
}

void WheelJoint2D::ApplySpring() {
  // The cast holds because this class's CreateJoint makes only wheel joints. With no joint, the
  // stored values wait for CreateJoint.
  auto* j = static_cast<b2WheelJoint*>(Joint());
  if (!j) return;
  const SpringCoefficients s =
      LinearSpring(suspension_.frequency, suspension_.dampingRatio, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(s.stiffness);
  j->SetDamping(s.damping);
}

void WheelJoint2D::SetSuspension(const JointSuspension2D& s) {
  if (!IsUsableAmount(s.frequency) || !(s.frequency >= 0.0f) || !IsUsableAmount(s.dampingRatio) ||
      !(s.dampingRatio >= 0.0f) || !IsUsableAmount(s.angle))
    return;
  // Compared before suspension_ is overwritten, otherwise the change would go unnoticed.
  const bool axisChanged = s.angle != suspension_.angle;
  suspension_ = s;
  if (axisChanged)
    Remake();  // Box2D fixes the axis when the joint is made
  else
    ApplySpring();
}

// An invalid value rejects the whole motor and keeps the old one. Speeds are in degrees per second
// here and radians in Box2D: 360 becomes about 6.28.
void WheelJoint2D::SetMotor(const JointMotor2D& m) {
  if (!IsUsableAmount(m.motorSpeed) || !IsUsableAmount(m.maxMotorTorque) || !(m.maxMotorTorque >= 0.0f)) return;
  motor_ = m;
  if (auto* j = static_cast<b2WheelJoint*>(Joint())) {
    j->SetMotorSpeed(DegToRad(m.motorSpeed));
    j->SetMaxMotorTorque(m.maxMotorTorque);
  }
}

void WheelJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  if (auto* j = static_cast<b2WheelJoint*>(Joint())) j->EnableMotor(on);
}

// The speed of body B relative to body A, in degrees per second.
float WheelJoint2D::JointSpeed() const {
  auto* j = static_cast<b2WheelJoint*>(Joint());
  return j ? RadToDeg(j->GetJointAngularSpeed()) : 0.0f;
}

// --- FixedJoint2D ---------------------------------------------------------------------------

void FixedJoint2D::Read(const nlohmann::json& f, LoadContext& ctx) {
  Joint2D::Read(f, ctx);
  frequency_ = f.value("frequency", frequency_);
  dampingRatio_ = f.value("dampingRatio", dampingRatio_);
  if (!IsUsableAmount(frequency_) || !(frequency_ >= 0.0f) || !IsUsableAmount(dampingRatio_) ||
      !(dampingRatio_ >= 0.0f)) {
    ctx.Error("FixedJoint2D on " + ctx.Owner().Path() + ": frequency and dampingRatio must be finite and 0 or more");
    // Zero stiffness makes a Box2D weld rigid, so bad values fall back to a joint without spring.
    frequency_ = 0.0f;
    dampingRatio_ = 0.0f;
  }
}

b2Joint* FixedJoint2D::CreateJoint(b2World& world, b2Body& a, b2Body& b, b2Vec2 anchorA, b2Vec2 anchorB) {
  b2WeldJointDef def;
  def.bodyA = &a;
  def.bodyB = &b;
  def.localAnchorA = anchorA;
  def.localAnchorB = anchorB;
  // With A at 10 degrees and B at 40, the joint holds a difference of 30. A remake takes the
  // angles of that moment.
  def.referenceAngle = b.GetAngle() - a.GetAngle();  // keep the pose they have now
  def.collideConnected = EnableCollision();
  const SpringCoefficients s = AngularSpring(frequency_, dampingRatio_, &a, &b);
  def.stiffness = s.stiffness;
  def.damping = s.damping;
  return world.CreateJoint(&def);
}

void FixedJoint2D::ApplySpring() {
  auto* j = static_cast<b2WeldJoint*>(Joint());
  if (!j) return;
  const SpringCoefficients s = AngularSpring(frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(s.stiffness);
  j->SetDamping(s.damping);
}

// Changes the spring on the living joint. A remake would take a new reference angle from the
// current, perhaps bent, pose.
void FixedJoint2D::SetFrequency(float hertz) {
  frequency_ = hertz;
  ApplySpring();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
  dampingRatio_ = ratio;
  ApplySpring();
}

}  // namespace engine
