#pragma once
// A mesh in its object's local space: vertices, triangles (index triples), texture coordinates,
// vertex colours, drawn with a texture and a tint. Texture coordinates may run past 0..1 to
// repeat the texture (the terrain); such triangles are cut along the repeat lines into pieces
// that each stay inside one repeat, because SDL_RenderGeometry only takes 0..1.
// Call MarkChanged() after editing the arrays.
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

class MeshRenderer : public ComponentT<MeshRenderer, Renderable> {
 public:
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  std::vector<Vec2> uv;
  std::vector<Color> colors;  // optional, one per vertex
  std::string texture;        // resource name; empty draws vertex colours only
  // Pixel height to rasterise an SVG texture at; 0 works it out from the mesh and the camera.
  int texture_pixels = 0;

  void MarkChanged() { dirty_ = true; }
  void SetTexture(std::string name) {
    texture = std::move(name);
    asset_.reset();
    looked_up_ = false;
  }
  std::size_t PieceCount() const { return split_indices_.size() / 3; }

  void Read(const nlohmann::json& fields, LoadContext& ctx) override;
  void Draw(DrawContext& ctx) override;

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
  float world_per_repeat_ = 1;
};

}  // namespace engine
