#pragma once
// A rigid body on a scene object. Colliders on the object and on its children (down to the next
// rigid body) become its fixtures. Velocities, forces and the rotation go to the Box2D body;
// the object's transform follows the body after every step, and moving or re-parenting the
// object (by the game) moves the body before the next step.
//
// JSON: {"type": "Rigidbody2D", "bodyType": "Dynamic" | "Kinematic" | "Static",
//        "mass": 1, "useAutoMass": false, "gravityScale": 1, "linearDrag": 0,
//        "angularDrag": 0.05, "centerOfMass": [x, y] (local; automatic when absent),
//        "freezeRotation": false, "continuous": false, "velocity": [x, y],
//        "angularVelocity": deg/s, "material": {"friction": 0.4, "bounciness": 0}}

#include <cstdint>
#include <optional>

#include <box2d/box2d.h>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material2d.h"
#include "engine/physics/runtime_state.h"

namespace engine {

class PhysicsSystem;
class Collider2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public ComponentT<Rigidbody2D> {
 public:
  RigidbodyType2D BodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);

  // Mass in kilograms. With useAutoMass the colliders' areas times their density decide it.
  float Mass() const;
  void SetMass(float kg);
  bool UseAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool on);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float LinearDrag() const { return linearDrag_; }
  void SetLinearDrag(float d);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);
  float Inertia() const;

  // Centre of mass in the object's local frame (metres); automatic until set.
  Vec2 CenterOfMass() const;
  void SetCenterOfMass(Vec2 local);
  void ResetCenterOfMass();
  Vec2 WorldCenterOfMass() const;

  Vec2 Velocity() const;
  void SetVelocity(Vec2 v);
  float AngularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);
  Vec2 GetPointVelocity(Vec2 worldPoint) const;

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // The body's pose (the object's, while a move of the object or a parent waits for the next
  // step). Setting it moves the body at once (and the object with it), after taking any such
  // pending move; the body's velocities are kept.
  Vec2 Position() const;
  float Rotation() const;  // degrees
  void SetPosition(Vec2 p);
  void SetRotation(float degrees);

  bool IsAwake() const;
  void WakeUp();
  void Sleep();

  // Material for the colliders of this body that have none of their own.
  const SharedMaterial2D& SharedMaterial() const { return material_; }
  void SetSharedMaterial(SharedMaterial2D material);

  // The Box2D body while this component is active and enabled, else null.
  b2Body* Body() const { return live_->body; }

  void Read(const nlohmann::json& fields, LoadContext& ctx) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  friend class Collider2D;

  struct Live {
    b2Body* body = nullptr;
    PhysicsSystem* system = nullptr;
    std::size_t slot = static_cast<std::size_t>(-1);
    std::uint64_t syncedStamp = 0;
    int depth = 0;
  };

  void CreateBody();
  void DestroyBody();
  void RehomeColliders();  // colliders under this object pick their body again
  void ApplyMass();        // after fixtures or mass settings change
  void PreStep();          // the game moved the object: move the body
  void WriteTransform();   // the body moved: move the object
  void RecordStamp();
  bool MovedByGame() const;  // the object moved since the body last matched it

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  bool useAutoMass_ = false;
  float gravityScale_ = 1.0f;
  float linearDrag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool continuous_ = false;
  std::optional<Vec2> centerOfMass_;
  Vec2 initialVelocity_;
  float initialAngularVelocity_ = 0.0f;
  SharedMaterial2D material_;
  RuntimeState<Live> live_;
};

const char* ToString(RigidbodyType2D type);

}  // namespace engine
