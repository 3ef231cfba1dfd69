/*
 * Turns a sprite name, alone or inside an atlas, into one textured quad at the object's pose.
 * Setting a name or reading fields only clears resolved_; the next Draw looks the name up in the
 * texture cache, then sizes the quad, asks for a raster of fitting height and flushes it. Until
 * that lookup, a sprite set by name has no picture to measure.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string name, std::string atlas_name) {
  sprite = std::move(name);
  atlas = std::move(atlas_name);
  resolved_ = false;
  frame_ = {};
}

void SpriteRenderer::SetSprite(const SpriteFrame& frame) {
  frame_ = frame;
  sprite = frame.name;
  resolved_ = true;
}

void SpriteRenderer::Read(const nlohmann::json& f, LoadContext&) {
  ReadCommon(f);
  sprite = f.value("sprite", sprite);
  atlas = f.value("atlas", atlas);
  size = ReadVec2(f, "size", size);
  if (f.contains("pivot")) {
    pivot = ReadVec2(f, "pivot", pivot);
    pivot_set = true;
  }
  pixels_per_unit = f.value("pixelsPerUnit", pixels_per_unit);
  flip_x = f.value("flipX", flip_x);
  flip_y = f.value("flipY", flip_y);
  resolved_ = false;
}

void SpriteRenderer::Resolve(TextureCache& textures) {
  if (resolved_) return;
  // Set before the lookup, so a picture that is missing is not searched for again on each frame.
  resolved_ = true;
  if (sprite.empty()) return;
  frame_ = atlas.empty() ? textures.Sprite(sprite) : textures.AtlasSprite(atlas, sprite);
}

Vec2 SpriteRenderer::DrawSize() const {
  if (size.x > 0 && size.y > 0) return size;
  if (!frame_.texture) return size;
  // A zero or negative setting falls back to 100, which keeps the divisions below valid.
  const float ppu = pixels_per_unit > 0 ? pixels_per_unit : 100;
  Vec2 natural{static_cast<float>(frame_.texture->NaturalWidth()) / ppu,
               static_cast<float>(frame_.texture->NaturalHeight()) / ppu};
  // One given side keeps the picture's aspect.
  if (size.x > 0) return {size.x, size.x * natural.y / natural.x};
  // With a 200x100 picture at 100 pixels per unit, natural is 2x1, so a size of {0, 3} becomes {6,
  // 3}.
  if (size.y > 0) return {size.y * natural.x / natural.y, size.y};
  return natural;
}

void SpriteRenderer::Draw(DrawContext& ctx) {
  Resolve(*ctx.textures);
  if (!frame_.texture) return;
  const Vec2 sz = DrawSize();
  const Vec2 pv = pivot_set ? pivot : frame_.pivot;
  const Affine2& m = transform().LocalToWorld();
  const float x0 = -pv.x * sz.x, x1 = (1 - pv.x) * sz.x;
  const float y0 = -pv.y * sz.y, y1 = (1 - pv.y) * sz.y;
  // Length of the matrix's (c, d) pair, so rotation does not change the raster height: 2 units at
  // scale 1.5 and 64 pixels per unit ask for 192 pixels.
  const float scale_y = std::sqrt(m.c * m.c + m.d * m.d);
  SDL_Texture* tex = frame_.texture->At(static_cast<int>(std::ceil(sz.y * scale_y * ctx.PixelsPerUnit())));
  if (!tex) return;
  const SDL_Color col = ToSdl(color);
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  // Swapping texture coordinates instead of corners mirrors the picture while the quad and its
  // pivot stay put.
  if (flip_x) std::swap(u0, u1);
  if (flip_y) std::swap(v0, v1);
  const Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};  // top-left first, clockwise
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    const Vec2 s = ctx.ToScreen(m.Apply(corners[i]));
    ctx.vertices.push_back({{s.x, s.y}, col, {us[i], vs[i]}});
  }
  // Indices count from 0, so the vertex list must be empty when Draw begins.
  ctx.indices.insert(ctx.indices.end(), {0, 1, 2, 0, 2, 3});
  ctx.Flush(tex);
}

}  // namespace engine
