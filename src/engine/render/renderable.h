#pragma once
// Base of everything drawn in the world pass, and what a renderer gets to draw with.
// Draw order: sorting layer, then order in layer, then depth (greater z is farther, drawn
// first), then the order the objects were found in.
#include <SDL.h>

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/texture_coverage.h"

namespace engine {

class Camera;
class TextureCache;

struct DrawContext {
  SDL_Renderer* sdl = nullptr;
  const Camera* camera = nullptr;
  TextureCache* textures = nullptr;
  // Scratch buffers reused between draws.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  int draw_calls = 0;
  // The renderer draws triangles in batches well (a GPU driver): a picture cut into many pieces
  // goes as one call. The software renderer is faster with one copy per rectangle.
  bool batch_geometry = false;
  // Screen rows [hidden_top, hidden_bottom) that what is drawn later in this frame fills with
  // opaque pixels across the whole width (the ground, the solid part of hills): the draw at hand
  // may leave them out. Set for batch_geometry renderers only; empty otherwise.
  int hidden_top = 0, hidden_bottom = 0;

  Vec2 ToScreen(Vec2 world) const;
  float PixelsPerUnit() const;
  // Sends `vertices`/`indices` with `texture` (may be null) and clears them. Axis-aligned
  // textured quads (4 vertices each, indices b, b+1, b+2, b, b+2, b+3) go as texture copies,
  // which the software renderer does many times faster than triangles; an opaque texture
  // drawn with opaque white vertices is drawn without blending.
  void Flush(SDL_Texture* texture);

  // Draws the covered pieces of a picture at 1:1 with its top-left corner at (x, y) on whole
  // pixels, tinted by `color`: the opaque pieces without blending, the others blended, each kind
  // as one batch of triangles (for batch_geometry renderers).
  void DrawCovered(SDL_Texture* texture, const TextureCoverage& coverage, int x, int y, SDL_Color color);
  // Bands shaded from stop to stop down the screen from `top`, `width` pixels wide from x 0, no
  // texture, each colour multiplied by `tint`; one call, without blending when all is opaque.
  void DrawGradient(float top, float width, const std::vector<TextureCoverage::Stop>& stops, SDL_Color tint);

  // Marks a texture as fully opaque (TextureAsset does this for its textures).
  static void MarkOpaque(SDL_Texture* texture, bool opaque);
  static bool IsOpaque(SDL_Texture* texture);
};

SDL_Color ToSdl(Color c);

class Renderable : public Component {
 public:
  int sorting_layer = 0;
  int order = 0;
  Color color = Color::White();

  virtual void Draw(DrawContext& ctx) = 0;
  // True when the last Draw covered the whole viewport with opaque pixels: what lies under it
  // (the camera's clear) need not be drawn.
  virtual bool CoversViewport() const { return false; }
  // The screen rows [top, bottom) this frame's Draw will fill across the whole width with opaque
  // pixels, asked before anything is drawn so that what lies under them can leave them out.
  // False when there are none or it cannot be told.
  virtual bool OpaqueRows(const DrawContext& ctx, float& top, float& bottom) const;

  // Reads "sortingLayer" (a number or one of Background -100, Default 0, Foreground 100,
  // Effects 200, Overlay 300), "order" and "color".
  void ReadCommon(const nlohmann::json& fields);
  static int SortingLayerValue(std::string_view name);
};

}  // namespace engine
