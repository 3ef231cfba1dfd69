#include "run/terrain_curve.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"

namespace {

TerrainMaterial ReadMaterial(const nlohmann::json& f, const char* key, TerrainMaterial fallback) {
  if (!f.contains(key) || !f[key].is_object()) return fallback;
  const auto& m = f[key];
  fallback.texture = m.value("texture", fallback.texture);
  fallback.color = engine::ReadColor(m, "color", fallback.color);
  return fallback;
}

}  // namespace

void TerrainCurve::Read(const nlohmann::json& f, engine::LoadContext&) {
  if (f.contains("nodes") && f["nodes"].is_array()) {
    nodes.clear();
    for (const auto& n : f["nodes"]) nodes.push_back(engine::ReadVec3(n));
  }
  groundMaterial = ReadMaterial(f, "groundMaterial", groundMaterial);
  capMaterial = ReadMaterial(f, "capMaterial", capMaterial);
  ground_thickness = f.value("ground_thickness", ground_thickness);
  cap_thickness = f.value("cap_thickness", cap_thickness);
  isFlip = f.value("isFlip", isFlip);
  isHideLine = f.value("isHideLine", isHideLine);
}

engine::GameObject* TerrainCurve::Create() {
  if (nodes.empty()) {
    spdlog::error("terrain description has no nodes");
    return nullptr;
  }
  const engine::Vec3 origin = transform().Position();
  const std::vector<engine::Vec2> points = run::SampleCurve(nodes, origin.xy());
  spdlog::info("{}", points.size());
  engine::GameObject& piece = GetScene()->CreateGameObject("Terrain");
  engine::GameObject& ground = CreateGround(points);
  engine::GameObject& cap = CreateCap(points);
  ground.SetLayer(8);
  ground.SetParent(&piece, true);
  cap.SetParent(&piece, true);
  cap.transform().Translate({0, 0, -1});
  return &piece;
}

engine::GameObject& TerrainCurve::CreateGround(std::span<const engine::Vec2> points) {
  engine::GameObject& o = GetScene()->CreateGameObject("Edge Collider");
  auto& mesh = o.AddComponent<CourseMesh>();
  mesh.mesh = run::BuildGroundMesh(points, ground_thickness, isFlip);
  mesh.material = groundMaterial;
  mesh.order = 0;
  auto& edge = o.AddComponent<engine::EdgeCollider2D>();
  edge.SetPoints(std::vector<engine::Vec2>(points.begin(), points.end()));
  return o;
}

engine::GameObject& TerrainCurve::CreateCap(std::span<const engine::Vec2> points) {
  engine::GameObject& o = GetScene()->CreateGameObject("Edge Cap");
  auto& mesh = o.AddComponent<CourseMesh>();
  mesh.mesh = run::BuildCapMesh(points, cap_thickness, isFlip);
  mesh.material = capMaterial;
  mesh.order = 1;
  return o;
}

float TerrainCurve::PieceLength(const engine::GameObject& piece) {
  const engine::GameObject* ground = piece.FindChild("Edge Collider");
  const CourseMesh* mesh = ground ? ground->GetComponent<CourseMesh>() : nullptr;
  if (!mesh || mesh->mesh.vertices.empty()) return 0;
  return mesh->mesh.vertices.back().x;
}
