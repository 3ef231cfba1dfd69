// Geometry of a course piece: sampling counts, strip windings and texture coordinates.
#include "run/curve_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vec2;
using engine::Vec3;

namespace {

// Nodes lie 10 apart from x = -20, with heights alternating between 0 and 3 so that the curve is
// not flat.
std::vector<Vec3> Nodes(int n) {
  std::vector<Vec3> nodes;
  for (int i = 0; i < n; ++i) nodes.push_back({-20.0f + 10.0f * static_cast<float>(i), (i % 2) ? 3.0f : 0.0f, 0.0f});
  return nodes;
}

// A segment takes four nodes and shares its last with the next, so n nodes give (n - 1) / 3 whole
// segments and 15 points for each, plus one. Seven nodes make 2 * 15 + 1 = 31. Six make 16, the
// two left over being ignored. One or two nodes make no segment and leave a single point.
TEST(CurveSampling, PointCountsFollowCompleteSegments) {
  struct Case {
    int nodes;
    std::size_t points;
  };
  for (const Case c : {Case{4, 16}, Case{7, 31}, Case{6, 16}, Case{10, 46}, Case{2, 1}, Case{1, 1}}) {
    const auto nodes = Nodes(c.nodes);
    EXPECT_EQ(run::SampleCurve(nodes, {}).size(), c.points) << c.nodes << " nodes";
  }
  EXPECT_TRUE(run::SampleCurve({}, {}).empty());
}

TEST(CurveSampling, DefaultNodesGiveTheLastNodeOffsetByThePosition) {
  const std::vector<Vec3> nodes{{-3, 0, 0}, {3, 0, 0}};
  const auto pts = run::SampleCurve(nodes, {5, 2});
  ASSERT_EQ(pts.size(), 1u);
  EXPECT_EQ(pts[0], (Vec2{8, 2}));
}

TEST(CurveSampling, SegmentsStartAtTheirNodesAndEndAtTheLastNode) {
  const std::vector<Vec3> nodes{{-20, 0, 0}, {-10, 10, 0}, {0, -10, 0}, {10, 4, 0}, {20, 4, 0}, {30, 0, 0}, {40, 0, 0}};
  const auto pts = run::SampleCurve(nodes, {1, 0});
  ASSERT_EQ(pts.size(), 31u);
  EXPECT_EQ(pts[0], (Vec2{-19, 0}));
  // Node 3 ends the first segment and starts the second, yet appears once, at index 15. A repeated
  // point here would shift the count of 31.
  EXPECT_EQ(pts[15], (Vec2{11, 4}));
  EXPECT_EQ(pts[30], (Vec2{41, 0}));
  // t = 1/15 on the first segment.
  const Vec3 mid = run::CubicCurvePoint(nodes[0], nodes[1], nodes[2], nodes[3], 1.0f / 15.0f);
  // CubicCurvePoint knows nothing of the piece's position, so the offset of 1 is added by hand.
  EXPECT_NEAR(pts[1].x, mid.x + 1, 1e-4);
  EXPECT_NEAR(pts[1].y, mid.y, 1e-4);
  // t is clamped.
  EXPECT_EQ(run::CubicCurvePoint(nodes[0], nodes[1], nodes[2], nodes[3], 2.0f), nodes[3]);
}

// Two vertices for each of 16 points make 32. The 15 gaps between points take two triangles of
// three indices, which makes 90.
TEST(GroundMesh, StripCountsWindingAndWorldTexture) {
  const auto pts = run::SampleCurve(Nodes(4), {});
  const run::MeshData g = run::BuildGroundMesh(pts, 10, false);
  ASSERT_EQ(g.vertices.size(), 32u);
  ASSERT_EQ(g.triangles.size(), 90u);
  EXPECT_EQ(g.vertices[1].y, -10.0f);
  EXPECT_EQ(g.vertices[2].x, pts[1].x);
  // Even vertices lie on the surface and odd ones on the far edge. Texture coordinates are the
  // position divided by 15, so they depend on where a vertex lies and not on its index.
  EXPECT_EQ(g.uv[3].x, g.vertices[3].x / 15.0f);
  EXPECT_EQ(g.uv[3].y, -10.0f / 15.0f);
  // Every triangle has the same orientation (signed area sign).
  int positive = 0, negative = 0;
  for (std::size_t i = 0; i < g.triangles.size(); i += 3) {
    const Vec3 a = g.vertices[g.triangles[i]], b = g.vertices[g.triangles[i + 1]], c = g.vertices[g.triangles[i + 2]];
    // This is twice the signed area. Mixed signs would mean that some triangles face away and
    // vanish under back-face culling.
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    (area > 0 ? positive : negative)++;
  }
  EXPECT_TRUE(positive == 0 || negative == 0) << positive << " / " << negative;
  EXPECT_EQ(std::vector<int>(g.triangles.begin(), g.triangles.begin() + 6), (std::vector<int>{2, 1, 0, 1, 2, 3}));
  // The last argument sends the fill upwards, to +10 instead of -10.
  const run::MeshData up = run::BuildGroundMesh(pts, 10, true);
  EXPECT_EQ(up.vertices[1].y, 10.0f);
}

TEST(CapMesh, TextureRunsAlongTheSurface) {
  // A 45 degree slope: 15 units of x is 15*sqrt(2) of surface.
  const std::vector<Vec2> pts{{0, 0}, {15, 15}, {30, 15}};
  const run::MeshData c = run::BuildCapMesh(pts, 1, false);
  ASSERT_EQ(c.vertices.size(), 6u);
  // The thickness of 1 is centred on the curve, half above and half below.
  EXPECT_EQ(c.vertices[0].y, 0.5f);
  EXPECT_EQ(c.vertices[1].y, -0.5f);
  EXPECT_NEAR(c.uv[2].x, 15.0f * std::sqrt(2.0f) / 8.0f, 1e-4);
  EXPECT_NEAR(c.uv[4].x, (15.0f * std::sqrt(2.0f) + 15.0f) / 8.0f, 1e-4);
  EXPECT_EQ(c.uv[2].y, 1.0f);
  EXPECT_EQ(c.uv[3].y, 0.0f);
  // The flag swaps only the vertical texture coordinate between the two edges.
  const run::MeshData f = run::BuildCapMesh(pts, 1, true);
  EXPECT_EQ(f.uv[2].y, 0.0f);
  EXPECT_EQ(f.uv[3].y, 1.0f);
}

}  // namespace
