/*
 * Turns a frequency in hertz and a damping ratio into the stiffness and damping of a Box2D soft
 * joint, for linear and angular springs alike; zero, negative frequencies give (0, 0).
 */
#include "engine/physics/physics_units.h"

namespace engine {

SpringCoefficients LinearSpring(float frequencyHz, float dampingRatio, const b2Body* bodyA, const b2Body* bodyB) {
  SpringCoefficients s;
  if (frequencyHz <= 0.0f) return s;
  b2LinearStiffness(s.stiffness, s.damping, frequencyHz, dampingRatio, bodyA, bodyB);
  return s;
}

SpringCoefficients AngularSpring(float frequencyHz, float dampingRatio, const b2Body* bodyA, const b2Body* bodyB) {
  SpringCoefficients s;
  if (frequencyHz <= 0.0f) return s;
  b2AngularStiffness(s.stiffness, s.damping, frequencyHz, dampingRatio, bodyA, bodyB);
  return s;
}

}  // namespace engine
