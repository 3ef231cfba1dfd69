/*
 * Rebuilds a world in two passes: bodies with their fixtures and mass first, then joints, whose
 * definitions need pointers to the new bodies. A map from source body to copy links the passes.
 * Wheel and weld joints are carried over, and a joint of another type is left out without a
 * message. The source is only read, and the caller owns the returned world.
 */
#include "box2d_clone.h"

#include <unordered_map>

std::unique_ptr<b2World> CloneWorld(const b2World& source) {
  auto world = std::make_unique<b2World>(source.GetGravity());
  std::unordered_map<const b2Body*, b2Body*> map;
  // Box2D puts each new body at the head of its list, so the copy lists bodies in the reverse of
  // the source's order; the map, not the position, pairs them.
  for (const b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearVelocity = b->GetLinearVelocity();
    def.angularVelocity = b->GetAngularVelocity();
    def.linearDamping = b->GetLinearDamping();
    def.angularDamping = b->GetAngularDamping();
    def.gravityScale = b->GetGravityScale();
    def.fixedRotation = b->IsFixedRotation();
    def.bullet = b->IsBullet();
    def.awake = b->IsAwake();
    def.allowSleep = b->IsSleepingAllowed();
    b2Body* copy = world->CreateBody(&def);
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      // CreateFixture clones the shape, so lending the source's pointer leaves nothing shared
      // between the two worlds.
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      copy->CreateFixture(&fd);
    }
    // CreateFixture recomputes a body's mass from its fixture densities, so the source's mass data
    // goes in after the last fixture; set earlier, it would be overwritten.
    b2MassData md;
    b->GetMassData(&md);
    if (def.type == b2_dynamicBody) copy->SetMassData(&md);
    map[b] = copy;
  }
  for (const b2Joint* j = source.GetJointList(); j; j = j->GetNext()) {
    // Box2D's joint body getters are not const, hence the cast. The first pass mapped the whole
    // body list, so at() finds both ends.
    auto* bodyA = map.at(const_cast<b2Joint*>(j)->GetBodyA());
    auto* bodyB = map.at(const_cast<b2Joint*>(j)->GetBodyB());
    if (j->GetType() == e_wheelJoint) {
      auto* w = static_cast<const b2WheelJoint*>(j);
      b2WheelJointDef d;
      d.bodyA = bodyA;
      d.bodyB = bodyB;
      d.localAnchorA = w->GetLocalAnchorA();
      d.localAnchorB = w->GetLocalAnchorB();
      d.localAxisA = w->GetLocalAxisA();
      d.enableMotor = w->IsMotorEnabled();
      d.motorSpeed = w->GetMotorSpeed();
      d.maxMotorTorque = w->GetMaxMotorTorque();
      d.stiffness = w->GetStiffness();
      d.damping = w->GetDamping();
      d.enableLimit = w->IsLimitEnabled();
      d.lowerTranslation = w->GetLowerLimit();
      d.upperTranslation = w->GetUpperLimit();
      d.collideConnected = w->GetCollideConnected();
      world->CreateJoint(&d);
    } else if (j->GetType() == e_weldJoint) {
      auto* w = static_cast<const b2WeldJoint*>(j);
      b2WeldJointDef d;
      d.bodyA = bodyA;
      d.bodyB = bodyB;
      d.localAnchorA = w->GetLocalAnchorA();
      d.localAnchorB = w->GetLocalAnchorB();
      d.referenceAngle = w->GetReferenceAngle();
      d.stiffness = w->GetStiffness();
      d.damping = w->GetDamping();
      d.collideConnected = w->GetCollideConnected();
      world->CreateJoint(&d);
    }
  }
  return world;
}
