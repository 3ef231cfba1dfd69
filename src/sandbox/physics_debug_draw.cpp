/*
 * Walks the bodies and fixtures of the scene's physics world and turns each supported shape into
 * coloured triangles. Draw picks the fixtures by shape type, DrawFixture converts body-local
 * geometry to world space, and the small helpers append screen-space vertices and indices to the
 * shared draw context. Nothing is kept between frames apart from the colours, so the picture
 * follows the bodies' current transforms.
 */
#include "sandbox/physics_debug_draw.h"

#include <cmath>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"

namespace sandbox {

using namespace engine;  // the sandbox is written on the engine alone
namespace {

void Vertex(DrawContext& ctx, Vec2 screen, SDL_Color c) {
  SDL_Vertex v;
  v.position = {screen.x, screen.y};
  v.color = c;
  v.tex_coord = {0.0f, 0.0f};
  ctx.vertices.push_back(v);
}

// A convex fan in world coordinates.
void Fan(DrawContext& ctx, const Vec2* pts, int n, SDL_Color c) {
  // Indices count from the start of the shared buffer, so they are shifted by the vertices already
  // in it. Four points after 10 earlier vertices give the triangles 10,11,12 and 10,12,13.
  const int base = static_cast<int>(ctx.vertices.size());
  for (int i = 0; i < n; ++i) Vertex(ctx, ctx.ToScreen(pts[i]), c);
  for (int i = 1; i + 1 < n; ++i) {
    ctx.indices.push_back(base);
    ctx.indices.push_back(base + i);
    ctx.indices.push_back(base + i + 1);
  }
}

void Quad(DrawContext& ctx, Vec2 a, Vec2 b, Vec2 c, Vec2 d, SDL_Color col) {
  const Vec2 q[4] = {a, b, c, d};
  Fan(ctx, q, 4, col);
}

// A line `pixels` wide between two world points.
void Line(DrawContext& ctx, Vec2 a, Vec2 b, float pixels, SDL_Color col) {
  const Vec2 d = (b - a).Normalized();
  // Half the width, perpendicular to the line and converted from pixels to world units, so that
  // the thickness on screen does not depend on zoom. At 50 pixels per unit a 4-pixel line reaches
  // 0.04 units to either side.
  const Vec2 n = Vec2{-d.y, d.x} * (0.5f * pixels / ctx.PixelsPerUnit());
  Quad(ctx, a - n, b - n, b + n, a + n, col);
}

Vec2 W(const b2Body& body, b2Vec2 local) {
  const b2Vec2 p = body.GetWorldPoint(local);
  return {p.x, p.y};
}

}  // namespace

void PhysicsDebugDraw::Read(const nlohmann::json& f, LoadContext&) {
  ReadCommon(f);
  groundColor = ReadColor(f, "groundColor", groundColor);
  edgeColor = ReadColor(f, "edgeColor", edgeColor);
  bodyColor = ReadColor(f, "bodyColor", bodyColor);
  wheelColor = ReadColor(f, "wheelColor", wheelColor);
  triggerColor = ReadColor(f, "triggerColor", triggerColor);
}

void PhysicsDebugDraw::Draw(DrawContext& ctx) {
  Scene* scene = GetScene();
  if (!scene || !ctx.camera) return;
  PhysicsSystem* sys = scene->FindSystem<PhysicsSystem>();
  if (!sys) return;
  // Ground first, then boxes and polygons, then wheels in front of the bodies they carry.
  for (b2Shape::Type pass : {b2Shape::e_chain, b2Shape::e_edge, b2Shape::e_polygon, b2Shape::e_circle})
    for (const b2Body* b = sys->world().box2d().GetBodyList(); b; b = b->GetNext())
      for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        if (f->GetType() == pass) DrawFixture(ctx, *f);
  // The triangles are flushed together without a texture, so the order in which the passes append
  // them decides what covers what.
  ctx.Flush(nullptr);
}

void PhysicsDebugDraw::DrawFixture(DrawContext& ctx, const b2Fixture& f) {
  const b2Body& body = *f.GetBody();
  const bool trigger = f.IsSensor();
  const SDL_Color fill = ToSdl((trigger ? triggerColor : bodyColor) * color);
  switch (f.GetType()) {
    case b2Shape::e_polygon: {
      const auto& poly = *static_cast<const b2PolygonShape*>(f.GetShape());
      // Box2D caps a polygon at this many vertices, so a fixed array holds any of them.
      Vec2 pts[b2_maxPolygonVertices];
      for (int i = 0; i < poly.m_count; ++i) pts[i] = W(body, poly.m_vertices[i]);
      Fan(ctx, pts, poly.m_count, fill);
      break;
    }
    case b2Shape::e_circle: {
      const auto& c = *static_cast<const b2CircleShape*>(f.GetShape());
      constexpr int kSides = 24;
      Vec2 pts[kSides];
      const Vec2 centre = W(body, c.m_p);
      for (int i = 0; i < kSides; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSides;
        // The corners ignore the body's angle, so the outline itself never appears to turn; only
        // the spoke, rotated by GetWorldVector, does.
        pts[i] = centre + Vec2{std::cos(a), std::sin(a)} * c.m_radius;
      }
      Fan(ctx, pts, kSides, ToSdl((trigger ? triggerColor : wheelColor) * color));
      // A spoke shows the wheel turning.
      const b2Vec2 spoke = body.GetWorldVector(b2Vec2(c.m_radius * 0.9f, 0.0f));
      Line(ctx, centre, centre + Vec2{spoke.x, spoke.y}, 3.0f, ToSdl(Color{0.8f, 0.8f, 0.8f, 1} * color));
      break;
    }
    case b2Shape::e_chain:
    case b2Shape::e_edge: {
      // Only the segments in view: a course can be long.
      const float halfW = ctx.camera->HalfWidth() + 2.0f;
      const float cx = ctx.camera->Center().x;
      const float bottom = ctx.camera->Center().y - ctx.camera->half_height - 2.0f;
      const SDL_Color ground = ToSdl(groundColor * color);
      const SDL_Color edge = ToSdl(edgeColor * color);
      auto segment = [&](Vec2 a, Vec2 b) {
        // Skipped only when both ends lie beyond the same side. With the centre at 10 and halfW 10
        // the range is 0..20: a segment from 21 to 25 is dropped, one from 19 to 25 is drawn.
        if (std::max(a.x, b.x) < cx - halfW || std::min(a.x, b.x) > cx + halfW) return;
        // The fill reaches below the view, and at least one unit below the lower end, so the quad
        // keeps its height where the ground itself lies under the view. With bottom -7 and ends at
        // -3 and -9, low is -10.
        const float low = std::min(bottom, std::min(a.y, b.y) - 1.0f);
        // Trigger chains and edges get the line alone, without a ground fill.
        if (!trigger) Quad(ctx, a, b, {b.x, low}, {a.x, low}, ground);
        Line(ctx, a, b, 4.0f, edge);
      };
      if (f.GetType() == b2Shape::e_edge) {
        const auto& e = *static_cast<const b2EdgeShape*>(f.GetShape());
        segment(W(body, e.m_vertex1), W(body, e.m_vertex2));
      } else {
        const auto& ch = *static_cast<const b2ChainShape*>(f.GetShape());
        for (int i = 0; i + 1 < ch.m_count; ++i) segment(W(body, ch.m_vertices[i]), W(body, ch.m_vertices[i + 1]));
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace sandbox
