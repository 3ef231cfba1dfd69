#pragma once
// Geometry of one course piece, kept apart from the scene objects so it can be checked alone:
// sampling the chain of cubic Bezier segments, the ground fill strip and the surface cap strip.
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace run {

// Vertices, triangle indices, texture coordinates and colours of one strip mesh.
struct MeshData {
  std::vector<engine::Vec3> vertices;
  std::vector<int> triangles;
  std::vector<engine::Vec2> uv;
  std::vector<engine::Color> colors;
};

inline constexpr int kPointsPerSegment = 15;
inline constexpr float kGroundTextureRepeat = 15.0f;  // one ground texture per 15 units
inline constexpr float kCapTextureRepeat = 8.0f;      // one cap texture per 8 units of surface

// Point of the cubic Bezier curve p0..p3 at t (clamped to 0..1).
engine::Vec3 CubicCurvePoint(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t);

// Node 0 starts the curve, then every three nodes (two handles and an end point) add a segment
// sampled at 15 points; the last node closes the list. Every point is offset by `origin`.
// An empty node list has no last node and gives no points.
std::vector<engine::Vec2> SampleCurve(std::span<const engine::Vec3> nodes, engine::Vec2 origin);

// Triangle indices of a strip of 2n vertices (upper row even, lower row odd), one winding.
std::vector<int> StripTriangles(int pointCount);

// Ground fill from the curve down to y = -thickness (up to +thickness when flipped),
// texture coordinates in world space.
MeshData BuildGroundMesh(std::span<const engine::Vec2> points, float thickness, bool flip);

// Surface strip of height capThickness centred on the curve, texture running along the surface.
MeshData BuildCapMesh(std::span<const engine::Vec2> points, float capThickness, bool flip);

}  // namespace run
