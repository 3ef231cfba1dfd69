#pragma once
// What the physics hooks of a component receive (OnCollisionEnter2D and friends) and what a
// ray cast returns.

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;  // unit, pointing from the other collider towards the receiving one
};

// One side's view of a contact between two colliders. "collider" is the other one.
struct Collision2D {
  Collider2D* collider = nullptr;         // the other collider
  Collider2D* otherCollider = nullptr;    // the receiving object's own collider
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body (null when static)
  Rigidbody2D* otherRigidbody = nullptr;  // the receiving collider's body
  Vec2 relativeVelocity;                  // velocity of the other side minus the receiving side at the contact
  int contactCount = 0;                   // 0 on exit; 1 or 2 while touching
  ContactPoint2D contacts[2];

  GameObject& gameObject() const;  // the other collider's object
  ContactPoint2D GetContact(int i) const { return contacts[i < 0 ? 0 : (i > 1 ? 1 : i)]; }
};

// Result of Physics2D::Raycast. Converts to false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0.0f;
  float fraction = 0.0f;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
