#pragma once
// Builds Box2D shapes from the game's data, validated so that the Debian Box2D (asserts on)
// never sees a shape it rejects.
//
// Ground chains: Box2D 2.4 chains collide from one side only, the right-hand side of the
// direction of travel. A ground line must therefore run right to left (solid side below it)
// and a closed loop counter-clockwise (solid side inside). The builders orient the points
// themselves, so the game may give them in any order.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <box2d/box2d.h>

namespace engine {

// Points of an open ground line ordered right to left, with points closer than Box2D's
// linear slop merged. Fewer than 2 distinct points -> empty.
std::vector<b2Vec2> OrientGroundLine(std::span<const b2Vec2> points);

// Points of a closed loop in counter-clockwise order, merged as above. Fewer than 3 -> empty.
std::vector<b2Vec2> OrientLoop(std::span<const b2Vec2> points);

// Fills `out` (cleared first) with a chain that is solid below an open line (or inside a
// loop). False, leaving `out` empty, when there are too few distinct points.
// (b2ChainShape owns its vertices and must not be copied, hence the out parameter.)
bool MakeGroundChain(b2ChainShape& out, std::span<const b2Vec2> points, bool loop);
// The same without reorienting: the points are already in the order Box2D should see.
bool MakeChainAsGiven(b2ChainShape& out, std::span<const b2Vec2> points, bool loop);

// Convex polygon of 3..8 vertices (Box2D takes their hull). The error says what is wrong.
struct PolygonResult {
  std::optional<b2PolygonShape> shape;
  std::string error;
};
PolygonResult MakePolygon(std::span<const b2Vec2> vertices);

// Box of full size (width, height) centred at `offset`, turned by `angleRadians`.
// Sizes below twice the linear slop are rejected.
std::optional<b2PolygonShape> MakeBox(b2Vec2 size, b2Vec2 offset, float angleRadians = 0.0f);

std::optional<b2CircleShape> MakeCircle(float radius, b2Vec2 offset);

}  // namespace engine
