/*
 * Turns a chain of Bezier nodes into points, and the points into two strip meshes. Both mesh
 * builders emit two vertices per point, upper then lower, and StripTriangles relies on exactly
 * that order for its indices. Fewer than two points give no triangles.
 */
#include "run/curve_mesh.h"

#include <algorithm>

namespace run {

using engine::Vec2;
using engine::Vec3;

Vec3 CubicCurvePoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  t = engine::Clamp01(t);
  const float u = 1.0f - t;
  return p0 * (u * u * u) + p1 * (3.0f * t * u * u) + p2 * (3.0f * t * t * u) + p3 * (t * t * t);
}

std::vector<Vec2> SampleCurve(std::span<const Vec3> nodes, Vec2 origin) {
  if (nodes.empty()) return {};
  const std::size_t n = nodes.size();
  const std::size_t segments = (n - 1) / 3;
  std::vector<Vec2> points;
  points.reserve(segments * kPointsPerSegment + 1);
  const Vec3 o{origin, 0.0f};
  // Each segment gives t = 0, 1/15 up to 14/15. Its end is left out because the next segment
  // starts there, so 7 nodes make 2 * 15 + 1 = 31 points.
  for (std::size_t i = 0; i + 3 < n; i += 3) {
    for (int k = 0; k < kPointsPerSegment; ++k) {
      const float t = static_cast<float>(k) / kPointsPerSegment;
      points.push_back(CubicCurvePoint(nodes[i] + o, nodes[i + 1] + o, nodes[i + 2] + o, nodes[i + 3] + o, t).xy());
    }
  }
  points.push_back((nodes.back() + o).xy());
  return points;
}

std::vector<int> StripTriangles(int pointCount) {
  std::vector<int> tris;
  if (pointCount < 2) return tris;
  const int count = 2 * pointCount - 2;
  tris.reserve(static_cast<std::size_t>(count) * 3);
  for (int m = 0; m < count; ++m) {
    // Neighbouring triangles of a strip turn opposite ways, so the even ones are listed backwards:
    // 2 points give (2, 1, 0) and (1, 2, 3).
    if (m % 2 == 0) {
      tris.insert(tris.end(), {m + 2, m + 1, m});
    } else {
      tris.insert(tris.end(), {m, m + 1, m + 2});
    }
  }
  return tris;
}

MeshData BuildGroundMesh(std::span<const Vec2> points, float thickness, bool flip) {
  MeshData mesh;
  // A fixed height, not an offset from the curve: with thickness 10 a point at y = 4 gets its
  // lower vertex at -10.
  const float bottom = flip ? thickness : -thickness;
  mesh.vertices.reserve(points.size() * 2);
  for (const Vec2 p : points) {
    mesh.vertices.push_back({p.x, p.y, 0.0f});
    mesh.vertices.push_back({p.x, bottom, 0.0f});
  }
  mesh.triangles = StripTriangles(static_cast<int>(points.size()));
  mesh.uv.reserve(mesh.vertices.size());
  // Taken from the position alone, so pieces that share a vertex position agree on the texture
  // there.
  for (const Vec3& v : mesh.vertices) mesh.uv.push_back({v.x / kGroundTextureRepeat, v.y / kGroundTextureRepeat});
  mesh.colors.assign(mesh.vertices.size(), engine::Color::White());
  return mesh;
}

MeshData BuildCapMesh(std::span<const Vec2> points, float capThickness, bool flip) {
  MeshData mesh;
  const float half = capThickness * 0.5f;
  mesh.vertices.reserve(points.size() * 2);
  mesh.uv.reserve(points.size() * 2);
  float s = 0.0f;
  for (std::size_t k = 0; k < points.size(); ++k) {
    // Length along the surface, not along x, keeps slopes from stretching the texture: a step of 3
    // across and 4 up adds 5, or 0.625 of a repeat.
    if (k > 0) s += (points[k] - points[k - 1]).Length();
    const Vec2 p = points[k];
    mesh.vertices.push_back({p.x, p.y + half, 0.0f});
    mesh.vertices.push_back({p.x, p.y - half, 0.0f});
    const float u = s / kCapTextureRepeat;
    mesh.uv.push_back({u, flip ? 0.0f : 1.0f});
    mesh.uv.push_back({u, flip ? 1.0f : 0.0f});
  }
  mesh.triangles = StripTriangles(static_cast<int>(points.size()));
  mesh.colors.assign(mesh.vertices.size(), engine::Color::White());
  return mesh;
}

}  // namespace run
