/*
 * Turns the control points into one sampled line and builds both the ground and its cap from it,
 * so what is drawn and what is driven on follow the same curve. Read fills in the description,
 * Create samples it and joins the two objects under a new piece, and PieceLength later measures
 * such a piece by looking up its ground by name.
 */
#include "run/terrain_curve.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/mesh_renderer.h"

namespace run {

namespace {

// `fallback` is a copy of the current material, so keys left out of the object keep their values.
TerrainMaterial ReadMaterial(const nlohmann::json& f, const char* key, TerrainMaterial fallback) {
  if (!f.contains(key) || !f[key].is_object()) return fallback;
  const auto& m = f[key];
  fallback.texture = m.value("texture", fallback.texture);
  fallback.color = engine::ReadColor(m, "color", fallback.color);
  return fallback;
}

engine::MeshRenderer& AttachMesh(engine::GameObject& o, run::MeshData&& data, const TerrainMaterial& material) {
  auto& mesh = o.AddComponent<engine::MeshRenderer>();
  // The arrays are moved out of `data`, which is a temporary of the caller, and the mesh is marked
  // changed once they are in place.
  mesh.vertices = std::move(data.vertices);
  mesh.triangles = std::move(data.triangles);
  mesh.uv = std::move(data.uv);
  mesh.colors = std::move(data.colors);
  mesh.SetTexture(material.texture);
  mesh.color = material.color;
  mesh.MarkChanged();
  return mesh;
}

}  // namespace

void TerrainCurve::Read(const nlohmann::json& f, engine::LoadContext&) {
  if (f.contains("nodes") && f["nodes"].is_array()) {
    // The default nodes are dropped as soon as an array is given. An empty array therefore leaves
    // no nodes, and Create refuses to build.
    nodes.clear();
    for (const auto& n : f["nodes"]) nodes.push_back(engine::ReadVec3(n));
  }
  groundMaterial = ReadMaterial(f, "groundMaterial", groundMaterial);
  capMaterial = ReadMaterial(f, "capMaterial", capMaterial);
  ground_thickness = f.value("ground_thickness", ground_thickness);
  cap_thickness = f.value("cap_thickness", cap_thickness);
  isFlip = f.value("isFlip", isFlip);
  isHideLine = f.value("isHideLine", isHideLine);
  friction = f.value("friction", friction);
}

engine::GameObject* TerrainCurve::Create() {
  if (nodes.empty()) {
    spdlog::error("terrain description has no nodes");
    return nullptr;
  }
  const engine::Vec3 origin = transform().Position();
  // The sampler is given this object's position along with the nodes.
  const std::vector<engine::Vec2> points = run::SampleCurve(nodes, origin.xy());
  spdlog::info("{}", points.size());
  engine::GameObject& piece = GetScene()->CreateGameObject("Terrain");
  engine::GameObject& ground = CreateGround(points);
  engine::GameObject& cap = CreateCap(points);
  ground.SetLayer(8);
  ground.SetParent(&piece, true);
  // CreateGround and CreateCap leave their objects without a parent; joining them to the piece
  // here is what lets them go with it.
  cap.SetParent(&piece, true);
  cap.transform().Translate({0, 0, -1});
  return &piece;
}

engine::GameObject& TerrainCurve::CreateGround(std::span<const engine::Vec2> points) {
  // PieceLength searches for this exact name, so the two must change together.
  engine::GameObject& o = GetScene()->CreateGameObject("Edge Collider");
  AttachMesh(o, run::BuildGroundMesh(points, ground_thickness, isFlip), groundMaterial).surface_strip = true;
  auto& edge = o.AddComponent<engine::EdgeCollider2D>();
  edge.SetPoints(std::vector<engine::Vec2>(points.begin(), points.end()));
  // The exact comparison works because the field starts from this same default. At the default the
  // collider gets no material of its own; another value makes one with zero bounce.
  if (friction != engine::PhysicsMaterial2D{}.Friction())
    edge.SetSharedMaterial(engine::PhysicsMaterial2D::Make(friction, 0));
  return o;
}

engine::GameObject& TerrainCurve::CreateCap(std::span<const engine::Vec2> points) {
  engine::GameObject& o = GetScene()->CreateGameObject("Edge Cap");
  AttachMesh(o, run::BuildCapMesh(points, cap_thickness, isFlip), capMaterial);
  return o;
}

float TerrainCurve::PieceLength(const engine::GameObject& piece) {
  const engine::GameObject* ground = piece.FindChild("Edge Collider");
  const engine::MeshRenderer* mesh = ground ? ground->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!mesh || mesh->vertices.empty()) return 0;
  // This is an x in the mesh's own coordinates, and it counts as the length because the last
  // vertex is taken to lie at the far end.
  return mesh->vertices.back().x;
}

}  // namespace run
