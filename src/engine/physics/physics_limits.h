#pragma once
// The values the physics layer hands to Box2D. Box2D (its asserts are on) aborts on values that
// are not finite or on masses and inertia at or below zero, and its broad phase can loop for
// minutes over bodies far outside any course; so every value that comes from data or game code
// passes one of these checks before Box2D sees it, and a failing value is refused with a log line.
#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/math.h"

namespace engine {

// Metres from the origin: far beyond any course (a 100 km drive is 2e5), well inside float range.
inline constexpr float kWorldExtent = 1.0e6f;
// Heaviest body and largest force or speed the layer passes on.
inline constexpr float kMaxMass = 1.0e9f;
inline constexpr float kMaxMagnitude = 1.0e12f;

inline bool IsUsableCoordinate(float v) { return std::isfinite(v) && std::fabs(v) <= kWorldExtent; }
inline bool IsUsablePoint(b2Vec2 p) { return IsUsableCoordinate(p.x) && IsUsableCoordinate(p.y); }
inline bool IsUsablePoint(Vec2 p) { return IsUsableCoordinate(p.x) && IsUsableCoordinate(p.y); }
// A mass or a size: finite, above 0 and not absurd.
inline bool IsUsableMass(float kg) { return std::isfinite(kg) && kg > 0.0f && kg <= kMaxMass; }
inline bool IsUsableSize(float metres) { return std::isfinite(metres) && metres > 0.0f && metres <= kWorldExtent; }
// A velocity, force, torque, drag or stiffness: finite and bounded.
inline bool IsUsableAmount(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxMagnitude; }
inline bool IsUsableAmount(Vec2 v) { return IsUsableAmount(v.x) && IsUsableAmount(v.y); }

}  // namespace engine
