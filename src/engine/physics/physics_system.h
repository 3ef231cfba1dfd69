#pragma once
// The scene's physics: one PhysicsWorld stepped at each fixed step, in this order:
//   1. bodies the game moved or re-parented are moved to their objects, colliders whose
//      object, layer or material changed are rebuilt, pending joints are made;
//   2. the Box2D step (joint break checks and deferred work right after it);
//   3. every awake body moves its object;
//   4. contact, trigger and joint-break events go to the components' hooks.
// Hooks run outside Box2D's callbacks, so they may create, destroy and change bodies freely.
// The system is added to a scene on first use (PhysicsSystem::Of), or by a Physics2DSettings
// component that sets gravity and the layer matrix.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fixed_step_system.h"
#include "engine/core/math.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Scene;
class Rigidbody2D;
class Collider2D;
class Joint2D;
class ComponentRegistry;

class PhysicsSystem final : public FixedStepSystem {
 public:
  explicit PhysicsSystem(Scene& scene);
  ~PhysicsSystem() override;

  // The scene's system, added with the default gravity (0, -9.81) and the layer matrix of
  // the resource "physics/layers" when the scene has none yet.
  static PhysicsSystem& Of(Scene& scene);

  PhysicsWorld& world() { return world_; }
  const PhysicsWorld& world() const { return world_; }
  Scene& scene() const { return scene_; }
  float LastStepInverse() const { return invDt_; }

  void Step(float dt) override;

  // A static body at the origin for joints without a connected body.
  b2Body* GroundBody();

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class Joint2D;

  template <class T>
  static void AddTo(std::vector<T*>& list, T& item);
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T& item);

  void PreStep();
  void PostStep();
  void Deliver();

  Scene& scene_;
  PhysicsWorld world_;
  b2Body* ground_ = nullptr;
  float invDt_ = 50.0f;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Joint2D*> joints_;
  bool orderDirty_ = true;
};

// Scene-wide queries and settings, Physics2D-style.
namespace Physics2D {
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// Nearest non-trigger collider on the ray within distance, on a layer in layerMask.
RaycastHit2D Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask = kAllLayers);
Vec2 Gravity(Scene& scene);
void SetGravity(Scene& scene, Vec2 gravity);
int NameToLayer(Scene& scene, std::string_view name);  // -1 when unknown
std::uint32_t GetMask(Scene& scene, std::initializer_list<std::string_view> names);
}  // namespace Physics2D

// Scene settings: {"type": "Physics2DSettings", "gravity": [0, -9.81], "layers": "physics/layers"}
class Physics2DSettings : public ComponentT<Physics2DSettings> {
 public:
  void Read(const nlohmann::json& fields, LoadContext& ctx) override;
  void Awake() override;

 private:
  Vec2 gravity_{0.0f, -9.81f};
  std::string layers_ = "physics/layers";
};

// Registers Rigidbody2D, the colliders, the joints and Physics2DSettings by their type names.
void RegisterPhysicsComponents(ComponentRegistry& registry);

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace engine
