/*
 * Turns vertices and indices gathered in the shared scratch buffers of a draw context into SDL
 * calls, choosing for each batch between rectangle copies and triangles and between blended and
 * unblended drawing. A draw fills the buffers and ends in Flush, while covered pictures and
 * gradients build their own geometry and submit it directly. Every path leaves the buffers empty,
 * so the next draw can start from index 0. The rows hidden by later draws are read from the
 * context, so they must be set before the draw they apply to. The rest converts colours and reads
 * the fields that renderables have in common.
 */
#include "engine/render/renderable.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"
#include "engine/render/camera.h"
#include "engine/render/texture_coverage.h"

namespace engine {

// Needs a camera in the context, as does PixelsPerUnit; only Flush copes without one.
Vec2 DrawContext::ToScreen(Vec2 world) const { return camera->WorldToScreen(world); }
float DrawContext::PixelsPerUnit() const { return camera->PixelsPerUnit(); }

namespace {
int g_opaque_tag = 0;  // its address marks opaque textures

bool Close(float a, float b) { return std::fabs(a - b) < 0.01f; }
bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The quads as copies, or false (nothing drawn) when any of them is not an axis-aligned rectangle.
bool DrawAsCopies(SDL_Renderer* sdl, SDL_Texture* tex, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
  // All quads are checked before the first copy, because the caller draws the whole batch as
  // triangles after a false, and quads already copied would then appear twice. 8 vertices must
  // come with exactly 12 indices.
  if (v.size() % 4 != 0 || idx.size() != v.size() / 4 * 6) return false;
  for (std::size_t q = 0; q < v.size() / 4; ++q) {
    const int b = static_cast<int>(q * 4);
    const int* i = &idx[q * 6];
    // The fixed index pattern means corners run around the rectangle: 0 and 1 share a y, 1 and 2
    // an x, 2 and 3 a y, 3 and 0 an x. The checks below rely on it.
    if (i[0] != b || i[1] != b + 1 || i[2] != b + 2 || i[3] != b || i[4] != b + 2 || i[5] != b + 3) return false;
    const SDL_Vertex* p = &v[q * 4];
    if (!Close(p[0].position.y, p[1].position.y) || !Close(p[2].position.y, p[3].position.y) ||
        !Close(p[0].position.x, p[3].position.x) || !Close(p[1].position.x, p[2].position.x))
      return false;
    if (!Close(p[0].tex_coord.y, p[1].tex_coord.y) || !Close(p[2].tex_coord.y, p[3].tex_coord.y) ||
        !Close(p[0].tex_coord.x, p[3].tex_coord.x) || !Close(p[1].tex_coord.x, p[2].tex_coord.x))
      return false;
    // A copy has one colour and alpha modulation for the whole rectangle, so a quad shaded between
    // its corners has to stay triangles.
    if (!SameColor(p[0].color, p[1].color) || !SameColor(p[0].color, p[2].color) || !SameColor(p[0].color, p[3].color))
      return false;
  }
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return false;
  const bool opaque = DrawContext::IsOpaque(tex);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  for (std::size_t q = 0; q < v.size() / 4; ++q) {
    const SDL_Vertex* p = &v[q * 4];
    // Corners 0 and 2 are opposite, so they give both extents.
    float x0 = p[0].position.x, x1 = p[1].position.x, y0 = p[0].position.y, y1 = p[2].position.y;
    float u0 = p[0].tex_coord.x, u1 = p[1].tex_coord.x, t0 = p[0].tex_coord.y, t1 = p[2].tex_coord.y;
    int flip = SDL_FLIP_NONE;
    // A mirrored rectangle on screen or in the texture is the same copy, flipped.
    if (x1 < x0) std::swap(x0, x1), std::swap(u0, u1);
    // Swapping the texture edges along with the screen edges keeps each edge tied to its texels. A
    // quad mirrored both on screen and in the texture therefore ends with no flip and takes the
    // plain copy.
    if (y1 < y0) std::swap(y0, y1), std::swap(t0, t1);
    if (u1 < u0) std::swap(u0, u1), flip |= SDL_FLIP_HORIZONTAL;
    if (t1 < t0) std::swap(t0, t1), flip |= SDL_FLIP_VERTICAL;
    // Texture coordinates become whole texels: with a 256 wide texture, 0.25 to 0.5 gives x 64 and
    // width 64. The minimum of 1 keeps a very thin slice from rounding to an empty source.
    const SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))),
                       static_cast<int>(std::lround(t0 * static_cast<float>(th))),
                       std::max(1, static_cast<int>(std::lround((u1 - u0) * static_cast<float>(tw)))),
                       std::max(1, static_cast<int>(std::lround((t1 - t0) * static_cast<float>(th))))};
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    const SDL_Color c = p[0].color;
    // Only alpha matters here: a colour tint changes the shade of an opaque texel but cannot let
    // the background through.
    const SDL_BlendMode want = opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // The first quad sets the mode whatever it was, since the texture may carry another one from
    // an earlier draw; later quads set it only on a change.
    if (q == 0 || want != mode) SDL_SetTextureBlendMode(tex, mode = want);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // The plain copy where possible: the software renderer's flipping path is far slower.
    if (flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(sdl, tex, &src, &dst);
    else
      SDL_RenderCopyExF(sdl, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  // Modulation and blend mode belong to the texture, so they are put back or they would tint its
  // next user.
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return true;
}

// Rows [top, bottom) less the hidden ones: the run above them and the run below (either may
// be empty, bottom <= top).
struct Runs {
  float top[2], bottom[2];
};
// Rows 100 to 300 with 200 to 600 hidden give the run 100 to 200 and an empty one from 600 to 300.
// Without any overlap the first run is the whole range and the second is 0 to 0.
Runs VisibleRows(float top, float bottom, int hidden_top, int hidden_bottom) {
  const float ht = static_cast<float>(hidden_top), hb = static_cast<float>(hidden_bottom);
  if (hidden_bottom <= hidden_top || hb <= top || ht >= bottom) return {{top, 0}, {bottom, 0}};
  return {{top, std::max(top, hb)}, {std::min(bottom, ht), bottom}};
}
}  // namespace

// By default nothing is promised, and the two outputs stay untouched.
bool Renderable::OpaqueRows(const DrawContext&, float&, float&) const { return false; }

// The mark takes the texture's user data slot, so storing anything else there loses it. Only the
// tag's address counts, not its value.
void DrawContext::MarkOpaque(SDL_Texture* texture, bool opaque) {
  if (texture) SDL_SetTextureUserData(texture, opaque ? &g_opaque_tag : nullptr);
}

bool DrawContext::IsOpaque(SDL_Texture* texture) { return texture && SDL_GetTextureUserData(texture) == &g_opaque_tag; }

void DrawContext::Flush(SDL_Texture* texture) {
  // Nothing of it on screen (a coin far down the course): no call at all.
  if (camera && !vertices.empty()) {
    // The bounding box of all vertices is tested, so a batch is dropped only when it lies wholly
    // beyond one screen edge.
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
      x0 = std::min(x0, v.position.x);
      x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y);
      y1 = std::max(y1, v.position.y);
    }
    if (x1 < 0 || y1 < 0 || x0 > static_cast<float>(camera->ScreenWidth()) ||
        y0 > static_cast<float>(camera->ScreenHeight())) {
      vertices.clear();
      indices.clear();
      return;
    }
  }
  if (texture && !vertices.empty() && DrawAsCopies(sdl, texture, vertices, indices)) {
    ++draw_calls;
    vertices.clear();
    indices.clear();
    return;
  }
  if (!vertices.empty() && !indices.empty()) {
    if (IsOpaque(texture)) {
      // One vertex that is not opaque white puts the whole batch back to blending, as the mode
      // applies to the entire call.
      bool white = true;
      for (const auto& v : vertices)
        if (v.color.r != 255 || v.color.g != 255 || v.color.b != 255 || v.color.a != 255) {
          white = false;
          break;
        }
      SDL_SetTextureBlendMode(texture, white ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++draw_calls;
  }
  vertices.clear();
  indices.clear();
}

// Whatever the buffers held is discarded, and a texture without a known size draws nothing.
void DrawContext::DrawCovered(SDL_Texture* texture, const TextureCoverage& coverage, int x, int y, SDL_Color color) {
  if (!texture || coverage.width <= 0 || coverage.height <= 0) return;
  // With a translucent colour no piece counts as opaque, so the first pass stays empty and all
  // pieces go into the blended one.
  const bool solid = color.a == 255;
  const float tw = static_cast<float>(coverage.width), th = static_cast<float>(coverage.height);
  // Opaque pieces first, then the blended ones: pieces of one picture never overlap.
  for (const bool opaque : {true, false}) {
    vertices.clear();
    indices.clear();
    for (const TextureCoverage::Piece& p : coverage.pieces) {
      if ((p.opaque && solid) != opaque) continue;
      const float x0 = static_cast<float>(x + p.rect.x), x1 = x0 + static_cast<float>(p.rect.w);
      const float u0 = static_cast<float>(p.rect.x) / tw, u1 = static_cast<float>(p.rect.x + p.rect.w) / tw;
      // What later opaque draws hide is left out (rows are whole pixels on both sides).
      const float py = static_cast<float>(y + p.rect.y);
      const Runs runs = VisibleRows(py, py + static_cast<float>(p.rect.h), hidden_top, hidden_bottom);
      for (int r = 0; r < 2; ++r) {
        const float y0 = runs.top[r], y1 = runs.bottom[r];
        if (y1 <= y0) continue;
        // Texture rows follow from the distance to the picture's top, so a cut piece shows the
        // same texels as before. With y 50, a piece on rows 60 to 100 and rows from 80 on hidden,
        // texture rows 10 to 30 remain.
        const float v0 = (y0 - static_cast<float>(y)) / th, v1 = (y1 - static_cast<float>(y)) / th;
        const int b = static_cast<int>(vertices.size());
        vertices.push_back({{x0, y0}, color, {u0, v0}});
        vertices.push_back({{x1, y0}, color, {u1, v0}});
        vertices.push_back({{x1, y1}, color, {u1, v1}});
        vertices.push_back({{x0, y1}, color, {u0, v1}});
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
      }
    }
    if (indices.empty()) continue;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++draw_calls;
  }
  vertices.clear();
  indices.clear();
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

// Stops must come in order down the screen, since the first and last are taken as the extent.
void DrawContext::DrawGradient(float top, float width, const std::vector<TextureCoverage::Stop>& stops,
                               SDL_Color tint) {
  const auto shade = [&](SDL_Color k) {
    return SDL_Color{static_cast<Uint8>(k.r * tint.r / 255), static_cast<Uint8>(k.g * tint.g / 255),
                     static_cast<Uint8>(k.b * tint.b / 255), static_cast<Uint8>(k.a * tint.a / 255)};
  };
  vertices.clear();
  indices.clear();
  bool opaque = true;
  for (const TextureCoverage::Stop& s : stops) {
    const SDL_Color c = shade(s.color);
    opaque = opaque && c.a == 255;
    // Each stop adds a left and a right vertex. For the second stop this is 2, giving triangles 0,
    // 1, 3 and 0, 3, 2; a single stop makes no band and draws nothing.
    const int b = static_cast<int>(vertices.size());
    vertices.push_back({{0, top + s.y}, c, {0, 0}});
    vertices.push_back({{width, top + s.y}, c, {0, 0}});
    // A band between this stop and the one before it.
    if (b > 0) indices.insert(indices.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
  }
  if (!indices.empty() && !stops.empty()) {
    // Geometry without a texture takes the renderer's own draw blend mode, which is saved here and
    // restored after.
    SDL_BlendMode old = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(sdl, &old);
    SDL_SetRenderDrawBlendMode(sdl, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Rows that later opaque draws hide are clipped away rather than cut out of the bands, so
    // the shading of the rows left is exactly what it was.
    const Runs runs = VisibleRows(top + stops.front().y, top + stops.back().y, hidden_top, hidden_bottom);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(sdl);
    if (clipped) SDL_RenderGetClipRect(sdl, &clip);
    // True when the first run spans all the bands and the second is empty; the clip is then left
    // alone.
    const bool whole =
        runs.bottom[1] <= runs.top[1] && runs.top[0] <= top + stops.front().y && runs.bottom[0] >= top + stops.back().y;
    for (int r = 0; r < 2; ++r) {
      if (runs.bottom[r] <= runs.top[r]) continue;
      if (!whole) {
        // Rounded outwards so that a partly covered row at the outer edge is not lost.
        const int y0 = static_cast<int>(std::floor(runs.top[r])), y1 = static_cast<int>(std::ceil(runs.bottom[r]));
        SDL_Rect rows{0, y0, static_cast<int>(std::ceil(width)), y1 - y0};
        // The clip already in force still limits the drawing, and a run entirely outside it is
        // skipped.
        if (clipped && !SDL_IntersectRect(&rows, &clip, &rows)) continue;
        SDL_RenderSetClipRect(sdl, &rows);
      }
      SDL_RenderGeometry(sdl, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                         static_cast<int>(indices.size()));
      ++draw_calls;
    }
    // A null rectangle turns clipping off again if it was off before.
    if (!whole) SDL_RenderSetClipRect(sdl, clipped ? &clip : nullptr);
    SDL_SetRenderDrawBlendMode(sdl, old);
  }
  vertices.clear();
  indices.clear();
}

SDL_Color ToSdl(Color c) {
  // Adding a half rounds to the nearest step: 0.5 becomes 128 and 1 stays 255.
  auto b = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Unknown names, misspelt ones included, fall to 0 like the default layer.
int Renderable::SortingLayerValue(std::string_view name) {
  if (name == "Background") return -100;
  if (name == "Foreground") return 100;
  if (name == "Effects") return 200;
  if (name == "Overlay") return 300;
  return 0;
}

// Missing fields keep their current values, as does a layer that is neither an integer nor a
// string.
void Renderable::ReadCommon(const nlohmann::json& f) {
  if (auto v = f.find("sortingLayer"); v != f.end()) {
    if (v->is_number_integer())
      sorting_layer = v->get<int>();
    else if (v->is_string())
      sorting_layer = SortingLayerValue(v->get<std::string>());
  }
  order = f.value("order", order);
  color = ReadColor(f, "color", color);
}

}  // namespace engine
