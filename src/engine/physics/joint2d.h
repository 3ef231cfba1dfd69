#pragma once
// Joints between this object's Rigidbody2D and a connected one (or the world when none).
// The Box2D joint is made once both bodies exist and remade when a setting that Box2D fixes at
// creation changes (anchors, axis). A joint with a finite break force is checked after every
// step; when its reaction force exceeds the break force it breaks: OnJointBreak2D(force) fires
// once on every component of its object and the joint component is destroyed.
//
// Common JSON fields: "connectedBody": path to an object with a Rigidbody2D,
//   "anchor": [x, y] (this body, local), "connectedAnchor": [x, y] (connected body, local),
//   "autoConfigureConnectedAnchor": true, "enableCollision": false, "breakForce": newtons
//
// WheelJoint2D: "suspension": {"frequency": hertz, "dampingRatio": r, "angle": degrees},
//   "motor": {"motorSpeed": degrees per second, "maxMotorTorque": N*m}, "useMotor": false.
//   A negative motor speed turns the wheel clockwise: it drives a car to the right.
// FixedJoint2D: "frequency": hertz (0 = rigid), "dampingRatio": r.

#include <cstdint>
#include <limits>

#include <box2d/box2d.h>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/runtime_state.h"

namespace engine {

class PhysicsSystem;

class Joint2D : public Component {
 public:
  Joint2D() = default;
  Joint2D(const Joint2D&) = default;

  Rigidbody2D* ConnectedBody() const { return connected_.Get(); }
  void SetConnectedBody(Rigidbody2D* body);
  Vec2 Anchor() const { return anchor_; }
  void SetAnchor(Vec2 local);
  Vec2 ConnectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 local);
  bool AutoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);

  float BreakForce() const { return breakForce_; }
  void SetBreakForce(float newtons);  // infinity = never breaks
  bool IsBroken() const { return live_->broken; }

  // Force and torque the joint applied in the last step (newtons, newton-metres).
  Vec2 ReactionForce() const;
  float ReactionTorque() const;

  b2Joint* Joint() const { return live_->joint; }

  void Read(const nlohmann::json& fields, LoadContext& ctx) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Creates the Box2D joint between a (this object's body) and b; anchors are local.
  virtual b2Joint* CreateJoint(b2World& world, b2Body& a, b2Body& b, b2Vec2 anchorA, b2Vec2 anchorB) = 0;
  void Remake();  // recreate the Box2D joint before the next step
  PhysicsSystem* System() const { return live_->system; }

 private:
  friend class PhysicsSystem;
  struct Live {
    PhysicsSystem* system = nullptr;
    std::size_t slot = static_cast<std::size_t>(-1);
    b2Joint* joint = nullptr;
    bool dirty = true;
    bool broken = false;
  };
  void Make();
  void DestroyJoint();
  void PreStep();
  void JointGone();
  void Broke(float force);

  Ref<Rigidbody2D> connected_;
  bool hasConnected_ = false;  // connected to a body (not the world), even once it is gone
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool autoConnectedAnchor_ = true;
  bool enableCollision_ = false;
  float breakForce_ = std::numeric_limits<float>::infinity();
  RuntimeState<Live> live_;
};

struct JointSuspension2D {
  float frequency = 2.0f;  // hertz
  float dampingRatio = 0.7f;
  float angle = 90.0f;  // degrees, in this body's frame (90 = straight up)
};

struct JointMotor2D {
  float motorSpeed = 0.0f;          // degrees per second
  float maxMotorTorque = 10000.0f;  // N*m
};

class WheelJoint2D : public ComponentT<WheelJoint2D, Joint2D> {
 public:
  const JointSuspension2D& Suspension() const { return suspension_; }
  void SetSuspension(const JointSuspension2D& s);
  const JointMotor2D& Motor() const { return motor_; }
  void SetMotor(const JointMotor2D& m);
  bool UseMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  // Current relative turning speed of the wheel, degrees per second.
  float JointSpeed() const;

  void Read(const nlohmann::json& fields, LoadContext& ctx) override;

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body& a, b2Body& b, b2Vec2 anchorA, b2Vec2 anchorB) override;

 private:
  void ApplySpring();
  JointSuspension2D suspension_;
  JointMotor2D motor_;
  bool useMotor_ = false;
};

class FixedJoint2D : public ComponentT<FixedJoint2D, Joint2D> {
 public:
  float Frequency() const { return frequency_; }
  void SetFrequency(float hertz);
  float DampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);

  void Read(const nlohmann::json& fields, LoadContext& ctx) override;

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body& a, b2Body& b, b2Vec2 anchorA, b2Vec2 anchorB) override;

 private:
  void ApplySpring();
  float frequency_ = 0.0f;
  float dampingRatio_ = 0.0f;
};

}  // namespace engine
