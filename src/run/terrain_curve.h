#pragma once
// The course description of a play scene (on "TerrainCurveNodesEditor"): control points of a
// chain of cubic Bezier segments and the looks of the ground. Create builds one course piece:
// "Terrain" with "Edge Collider" (ground fill mesh and edge collider, layer 8) and "Edge Cap"
// (the surface strip, drawn in front).
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_material2d.h"
#include "run/curve_mesh.h"

namespace engine {
class GameObject;
}

namespace run {

// How a strip of the course is drawn: a repeating texture (an SVG resource) tinted by a colour.
struct TerrainMaterial {
  std::string texture;
  engine::Color color = engine::Color::White();
};

class TerrainCurve : public engine::ComponentT<TerrainCurve> {
 public:
  std::vector<engine::Vec3> nodes{{-3, 0, 0}, {3, 0, 0}};
  TerrainMaterial groundMaterial;
  TerrainMaterial capMaterial;
  float ground_thickness = 10;
  float cap_thickness = 1;
  bool isFlip = false;
  bool isHideLine = false;
  // Friction of the ground's edge collider, the default material's unless the map sets it (ice,
  // mud); tyres mix with it as the square root of the product.
  float friction = engine::PhysicsMaterial2D{}.Friction();

  // A new course piece at the origin (nullptr when the node list is empty).
  engine::GameObject* Create();
  engine::GameObject& CreateGround(std::span<const engine::Vec2> points);
  engine::GameObject& CreateCap(std::span<const engine::Vec2> points);
  static engine::Vec3 GetCubicCurvePoint(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t) {
    return run::CubicCurvePoint(p0, p1, p2, p3, t);
  }
  static std::vector<engine::Color> GetMeshColors(engine::Color c, int count) {
    return std::vector<engine::Color>(static_cast<std::size_t>(count < 0 ? 0 : count), c);
  }
  // Length of a piece: x of the last vertex of its "Edge Collider" mesh (0 without one).
  static float PieceLength(const engine::GameObject& piece);

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};

}  // namespace run
