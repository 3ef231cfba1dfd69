#pragma once
// Colliders: the shapes of a scene object. A collider belongs to the nearest enabled
// Rigidbody2D on its object or its parents; without one it is static (it gets a static body of
// its own that follows the object when the game moves it). The object's layer is the
// collider's collision layer (see LayerMatrix), its scale scales the shape.
//
// Common JSON fields: "isTrigger": false, "density": 1, "offset": [x, y],
//                     "material": {"friction": 0.4, "bounciness": 0}
// BoxCollider2D:     "size": [w, h]
// CircleCollider2D:  "radius": r
// PolygonCollider2D: "points": [[x, y], ...] (3 to 8, convex hull is used)
// EdgeCollider2D:    "points": [[x, y], ...], "loop": false  (ground: solid below an open line,
//                    inside a loop, whatever order the points come in)

#include <cstdint>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material2d.h"
#include "engine/physics/runtime_state.h"

namespace engine {

class PhysicsSystem;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D&) = default;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  float Density() const { return density_; }
  void SetDensity(float density);
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  // The collider's own material, or null to use its body's.
  const SharedMaterial2D& SharedMaterial() const { return material_; }
  void SetSharedMaterial(SharedMaterial2D material);
  // What the collider uses now: its own, its body's, or the default (friction 0.4, no bounce).
  const PhysicsMaterial2D& EffectiveMaterial() const;

  Rigidbody2D* AttachedRigidbody() const { return live_->rigidbody; }
  b2Fixture* Fixture() const { return live_->fixture; }
  // Why the last shape could not be built ("" when it could).
  const std::string& ShapeError() const { return live_->error; }

  // Rebuild the shape now (after moving the object relative to its body, for instance).
  void Refresh();

  void Read(const nlohmann::json& fields, LoadContext& ctx) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Adds this collider's fixture to `body`. `toBody` maps the collider's local points into the
  // body's frame; `toWorld` into the world. Returns null (with error) for an unusable shape.
  virtual b2Fixture* BuildFixture(b2Body& body, const Affine2& toBody, const Affine2& toWorld, b2FixtureDef& def,
                                  std::string& error) = 0;
  void ShapeChanged();  // a subclass changed its shape's fields

 private:
  friend class PhysicsSystem;
  friend class Rigidbody2D;

  struct Live {
    PhysicsSystem* system = nullptr;
    std::size_t slot = static_cast<std::size_t>(-1);
    Rigidbody2D* rigidbody = nullptr;  // the body it is attached to, or null when static
    b2Body* ownBody = nullptr;         // its static body when it has no rigid body
    b2Fixture* fixture = nullptr;
    std::uint64_t localStamp = 0;    // of this object's transform at the last build
    std::uint64_t ownBodyStamp = 0;  // world stamp the own static body was placed at
    Affine2 toBody;                  // shape placement in its body at the last build
    Affine2 toWorld;                 // the object's world matrix at the last build
    int layer = -1;
    const PhysicsMaterial2D* material = nullptr;
    std::uint32_t materialVersion = 0;
    bool dirty = false;
    std::string error;
    // Stay hooks of the components that hear this collider's contacts, as of the scene's tree
    // version and the body below.
    unsigned stayHooks = 0;
    std::uint64_t stayVersion = ~std::uint64_t{0};       // the tree's version the hooks were found at
    std::uint64_t staySceneVersion = ~std::uint64_t{0};  // the scene's, when last seen unchanged
    const Rigidbody2D* stayBody = nullptr;
  };

  bool ShouldExist() const;
  Rigidbody2D* FindRigidbody() const;
  void Build();
  void Detach(bool keepOwnBody = false);  // removes the fixture (and the own body unless kept)
  void PreStep();
  void ApplyMaterial();
  // The StayHooks of every component on this object and on its body's object (the receivers
  // of its contact events), worked out again only after the scene's tree changed.
  unsigned HeardStayHooks();
  void FixtureGone() {
    live_->fixture = nullptr;
    live_->dirty = true;
  }

  bool isTrigger_ = false;
  float density_ = 1.0f;
  Vec2 offset_;
  SharedMaterial2D material_;
  RuntimeState<Live> live_;
};

class BoxCollider2D : public ComponentT<BoxCollider2D, Collider2D> {
 public:
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);
  void Read(const nlohmann::json& fields, LoadContext& ctx) override;

 protected:
  b2Fixture* BuildFixture(b2Body& body, const Affine2& toBody, const Affine2& toWorld, b2FixtureDef& def,
                          std::string& error) override;

 private:
  Vec2 size_{1.0f, 1.0f};
};

class CircleCollider2D : public ComponentT<CircleCollider2D, Collider2D> {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  void Read(const nlohmann::json& fields, LoadContext& ctx) override;

 protected:
  b2Fixture* BuildFixture(b2Body& body, const Affine2& toBody, const Affine2& toWorld, b2FixtureDef& def,
                          std::string& error) override;

 private:
  float radius_ = 0.5f;
};

class PolygonCollider2D : public ComponentT<PolygonCollider2D, Collider2D> {
 public:
  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  void Read(const nlohmann::json& fields, LoadContext& ctx) override;

 protected:
  b2Fixture* BuildFixture(b2Body& body, const Affine2& toBody, const Affine2& toWorld, b2FixtureDef& def,
                          std::string& error) override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

class EdgeCollider2D : public ComponentT<EdgeCollider2D, Collider2D> {
 public:
  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  void Read(const nlohmann::json& fields, LoadContext& ctx) override;

 protected:
  b2Fixture* BuildFixture(b2Body& body, const Affine2& toBody, const Affine2& toWorld, b2FixtureDef& def,
                          std::string& error) override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
  bool loop_ = false;
};

// Material fields as they appear in JSON: {"friction": f, "bounciness": b}. Null when absent.
SharedMaterial2D ReadMaterial(const nlohmann::json& fields, std::string_view key);

}  // namespace engine
