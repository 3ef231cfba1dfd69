/*
 * Turns raw points and sizes into Box2D shapes, filtering them before Box2D's own setters run. A
 * ground line is merged, turned to its solid side and handed to MakeChainAsGiven, which merges
 * again and creates the chain. Polygons are welded and reduced to a hull first, while boxes and
 * circles just have their numbers checked. Failure comes back as an empty result, a false or an
 * error text.
 */
#include "engine/physics/shape_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_limits.h"

namespace engine {
namespace {

// Drops points that Box2D would weld or reject as too close to their neighbour.
std::vector<b2Vec2> MergeClosePoints(std::span<const b2Vec2> points, bool loop) {
  // Squared so the distance test needs no root: with the stock slop of 0.005 the limit is 0.01
  // units, or 0.0001 squared.
  constexpr float kMinDistSq = (2.0f * b2_linearSlop) * (2.0f * b2_linearSlop);
  std::vector<b2Vec2> out;
  out.reserve(points.size());
  for (const b2Vec2& p : points) {
    if (!IsUsablePoint(p)) continue;
    // Compared with the last point kept, not the last one read, so many tiny steps still add up:
    // of x = 0, 0.006 and 0.012 the middle one goes and the third stays.
    if (!out.empty() && b2DistanceSquared(out.back(), p) <= kMinDistSq) continue;
    out.push_back(p);
  }
  // A loop also has an edge from last to first, so a repeated closing point, or several, must go
  // too.
  if (loop) {
    while (out.size() > 1 && b2DistanceSquared(out.front(), out.back()) <= kMinDistSq) out.pop_back();
  }
  return out;
}

// Shoelace sum: positive for counter-clockwise, negative for clockwise. The unit square from (0,0)
// by way of (1,0) adds 0 + 1 + 1 + 0, giving area 1.
float SignedArea(std::span<const b2Vec2> pts) {
  float area = 0.0f;
  for (size_t i = 0; i < pts.size(); ++i) {
    const b2Vec2& a = pts[i];
    const b2Vec2& b = pts[(i + 1) % pts.size()];
    area += b2Cross(a, b);
  }
  return 0.5f * area;
}

// Andrew's monotone chain; returns the hull counter-clockwise without collinear points.
std::vector<b2Vec2> ConvexHull(std::vector<b2Vec2> pts) {
  std::sort(pts.begin(), pts.end(),
            [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (pts.size() < 3) return pts;
  // Room for both passes, lower and upper, before the tops of the stack are popped.
  std::vector<b2Vec2> hull(2 * pts.size());
  size_t k = 0;
  auto cross = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) { return b2Cross(a - o, b - o); };
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
    hull[k++] = pts[i];
  }
  // The floor t stops this upper pass from popping points of the finished lower one.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0.0f) --k;
    hull[k++] = pts[i - 1];
  }
  // The upper pass ends on the starting point again, so the last entry is dropped.
  hull.resize(k - 1);
  return hull;
}

}  // namespace

std::vector<b2Vec2> OrientGroundLine(std::span<const b2Vec2> points) {
  std::vector<b2Vec2> out = MergeClosePoints(points, false);
  if (out.size() < 2) return {};
  // The two ends alone decide the direction; a line whose ends share the same x keeps its given
  // order.
  if (out.front().x < out.back().x) std::reverse(out.begin(), out.end());
  return out;
}

std::vector<b2Vec2> OrientLoop(std::span<const b2Vec2> points) {
  std::vector<b2Vec2> out = MergeClosePoints(points, true);
  if (out.size() < 3) return {};
  if (SignedArea(out) < 0.0f) std::reverse(out.begin(), out.end());
  return out;
}

bool MakeGroundChain(b2ChainShape& chain, std::span<const b2Vec2> points, bool loop) {
  std::vector<b2Vec2> pts = loop ? OrientLoop(points) : OrientGroundLine(points);
  return MakeChainAsGiven(chain, pts, loop);
}

bool MakeChainAsGiven(b2ChainShape& chain, std::span<const b2Vec2> points, bool loop) {
  // CreateLoop and CreateChain assert that the chain is empty, so a reused shape must be cleared
  // first.
  chain.Clear();
  std::vector<b2Vec2> pts = MergeClosePoints(points, loop);
  if (pts.size() < (loop ? 3u : 2u)) return false;
  if (loop) {
    chain.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
    return true;
  }
  // Ghost vertices continue the end segments straight on, so a wheel rolling off the last
  // segment sees a smooth edge rather than a corner.
  const size_t n = pts.size();
  // With ends (10,0) and (8,1) the ghost lands on (12,-1), as far out as the second point is in.
  const b2Vec2 prev = pts[0] + (pts[0] - pts[1]);
  const b2Vec2 next = pts[n - 1] + (pts[n - 1] - pts[n - 2]);
  chain.CreateChain(pts.data(), static_cast<int32>(n), prev, next);
  return true;
}

PolygonResult MakePolygon(std::span<const b2Vec2> vertices) {
  PolygonResult r;
  if (vertices.size() < 3 || vertices.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
    r.error = "a polygon needs 3 to " + std::to_string(b2_maxPolygonVertices) + " vertices, got " +
              std::to_string(vertices.size());
    return r;
  }
  std::vector<b2Vec2> pts;
  for (const b2Vec2& v : vertices) {
    if (!IsUsablePoint(v)) {
      r.error = "a polygon vertex is not a finite number within the world";
      return r;
    }
    // Half the slop is the distance at which b2PolygonShape::Set welds, so the hull is built from
    // points it will keep.
    bool unique = true;
    for (const b2Vec2& p : pts)
      if (b2DistanceSquared(p, v) < 0.25f * b2_linearSlop * b2_linearSlop) unique = false;
    if (unique) pts.push_back(v);
  }
  std::vector<b2Vec2> hull = ConvexHull(pts);
  if (hull.size() < 3 || SignedArea(hull) <= 4.0f * b2_linearSlop * b2_linearSlop) {
    r.error = "the polygon's vertices are collinear or too close together";
    return r;
  }
  b2PolygonShape shape;
  shape.Set(hull.data(), static_cast<int32>(hull.size()));
  r.shape = shape;
  return r;
}

std::optional<b2PolygonShape> MakeBox(b2Vec2 size, b2Vec2 offset, float angleRadians) {
  size = b2Vec2(std::abs(size.x), std::abs(size.y));
  if (!IsUsableSize(size.x) || !IsUsableSize(size.y) || !IsUsablePoint(offset) || !std::isfinite(angleRadians) ||
      size.x < 2.0f * b2_linearSlop || size.y < 2.0f * b2_linearSlop)
    return std::nullopt;
  b2PolygonShape box;
  // SetAsBox takes half extents, hence the halving of the full size.
  box.SetAsBox(0.5f * size.x, 0.5f * size.y, offset, angleRadians);
  return box;
}

std::optional<b2CircleShape> MakeCircle(float radius, b2Vec2 offset) {
  radius = std::abs(radius);
  // Written as a negated greater-than so that NaN fails it as well.
  if (!IsUsableSize(radius) || !(radius > b2_linearSlop) || !IsUsablePoint(offset)) return std::nullopt;
  b2CircleShape c;
  c.m_radius = radius;
  c.m_p = offset;
  return c;
}

}  // namespace engine
