#pragma once
// A mesh in its object's local space: vertices, triangles (index triples), texture coordinates,
// vertex colours, drawn with a texture and a tint. Texture coordinates may run past 0..1 to
// repeat the texture (the terrain); such triangles are cut along the repeat lines into pieces
// that each stay inside one repeat, because SDL_RenderGeometry only takes 0..1.
// Call MarkChanged() after editing the arrays.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderable.h"
#include "engine/render/texture_cache.h"

namespace engine {

struct MeshVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

// Cuts triangles so every piece's texture coordinates lie in one repeat cell, then shifts them
// into 0..1. Positions and colours are interpolated exactly (they are linear over a triangle).
void SplitRepeats(const std::vector<Vec3>& vertices, const std::vector<Vec2>& uv, const std::vector<Color>& colors,
                  const std::vector<int>& triangles, std::vector<MeshVertex>& out_vertices,
                  std::vector<int>& out_indices, float* world_per_repeat_v = nullptr);

// A ground strip: vertices in pairs, a surface point then its foot on one level below (or above)
// it, x increasing, drawn as one column per pair of pairs; u an affine map of x and v of y.
struct SurfaceStrip {
  float base = 0;  // the feet's level
  float ux = 1, u0 = 0, vy = 1, v0 = 0;
  Vec2 Uv(Vec2 p) const { return {ux * p.x + u0, vy * p.y + v0}; }

  // The strip these arrays hold, or none when they are no such strip.
  static std::optional<SurfaceStrip> Of(const std::vector<Vec3>& vertices, const std::vector<Vec2>& uv,
                                        const std::vector<int>& triangles);
  // The columns drawn to show x_from..x_to (one more either side), from x0 to x1, and the
  // level `cut` (the surface's point there nearest the feet) beyond which all is filled.
  struct Span {
    std::size_t first, last;  // columns, each from point c to point c + 1
    float x0, x1, cut;
  };
  std::optional<Span> SpanOver(const std::vector<Vec3>& vertices, float x_from, float x_to) const;
  // Those columns cut into repeats as SplitRepeats does: thin pieces from the surface to the
  // cut, and beyond it one quad per texture repeat, their corners shared so no seam opens.
  void Pieces(const std::vector<Vec3>& vertices, const Span& span, Color shade, std::vector<MeshVertex>& out_vertices,
              std::vector<int>& out_indices) const;
};

class MeshRenderer : public ComponentT<MeshRenderer, Renderable> {
 public:
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  std::vector<Vec2> uv;
  std::vector<Color> colors;  // optional, one per vertex
  std::string texture;        // resource name; empty draws vertex colours only
  // Pixel height to rasterise an SVG texture at; 0 works it out from the mesh and the camera.
  int texture_pixels = 0;
  // The mesh is a SurfaceStrip of one colour (the ground): in a GPU driver what lies beyond the
  // surface's lowest point on screen is then drawn as a few big quads instead of thin triangles
  // down from the surface. A mesh that turns out not to be such a strip is drawn as any other.
  bool surface_strip = false;

  void MarkChanged() { dirty_ = true; }
  void SetTexture(std::string name) {
    texture = std::move(name);
    asset_.reset();
    looked_up_ = false;
  }
  std::size_t PieceCount() const { return split_indices_.size() / 3; }

  void Read(const nlohmann::json& fields, LoadContext& ctx) override;
  void Draw(DrawContext& ctx) override;
  bool OpaqueRows(const DrawContext& ctx, float& top, float& bottom) const override;

 private:
  void Rebuild();
  bool dirty_ = true;
  bool looked_up_ = false;
  std::shared_ptr<TextureAsset> asset_;
  std::vector<MeshVertex> split_vertices_;
  std::vector<int> split_indices_;
  // Runs of pieces with their bounds in local space: a run wholly off screen is skipped without
  // transforming its vertices (a course piece runs far past the screen).
  struct Run {
    std::size_t begin, end;  // into split_indices_
    Vec2 min, max;
  };
  std::vector<Run> runs_;
  std::vector<int> drawn_at_;  // split vertex -> its index in this draw's vertices, or -1
  std::vector<int> placed_;    // the entries of drawn_at_ the last draw set
  bool uniform_color_ = true;  // every split vertex has one colour
  float world_per_repeat_ = 1;
  std::optional<SurfaceStrip> strip_;
  bool drew_opaque_ = false;  // the last draw went without blending
  // The strip's drawn span this frame in local x, or none: not a strip, or not placed plainly.
  std::optional<SurfaceStrip::Span> StripOnScreen(const DrawContext& ctx) const;
  std::vector<MeshVertex> frame_vertices_;  // this frame's visible part of the strip
  std::vector<int> frame_indices_;
};

}  // namespace engine
