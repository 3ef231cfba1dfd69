#pragma once
// Unit conversions between the game's side (degrees, degrees per second, hertz + damping ratio)
// and Box2D's side (radians, radians per second, stiffness + damping coefficients).

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

namespace engine {

constexpr float DegToRad(float degrees) { return degrees * (std::numbers::pi_v<float> / 180.0f); }
constexpr float RadToDeg(float radians) { return radians * (180.0f / std::numbers::pi_v<float>); }

// A soft constraint as Box2D 2.4 wants it: stiffness (N/m or N*m) and damping (N*s/m or N*m*s).
struct SpringCoefficients {
  float stiffness = 0.0f;
  float damping = 0.0f;
};

// Linear spring between two bodies (wheel suspension). Uses b2LinearStiffness, so the
// effective mass is that of the pair; a frequency of 0 means a rigid constraint (0, 0).
SpringCoefficients LinearSpring(float frequencyHz, float dampingRatio, const b2Body* bodyA, const b2Body* bodyB);

// Angular spring between two bodies (the softness of a fixed joint).
SpringCoefficients AngularSpring(float frequencyHz, float dampingRatio, const b2Body* bodyA, const b2Body* bodyB);

// Unit vector for an axis given in degrees counter-clockwise from +x.
inline b2Vec2 AxisFromDegrees(float degrees) {
  const float r = DegToRad(degrees);
  return {std::cos(r), std::sin(r)};
}

}  // namespace engine
