#include "run/background_scroll.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/texture_cache.h"
#include "engine/render/texture_coverage.h"

namespace run {

float BackgroundScroll::ScrollFor(float cameraX, float speed) { return std::fmod(cameraX * speed, 1.0f); }

void BackgroundScroll::Read(const nlohmann::json& f, engine::LoadContext&) {
  ReadCommon(f);
  speedx = f.value("speedx", speedx);
  texture = f.value("texture", texture);
  if (auto b = f.find("band"); b != f.end() && b->is_array() && b->size() == 2) {
    bandBottom = (*b)[0].get<float>();
    bandTop = (*b)[1].get<float>();
  }
}

void BackgroundScroll::LateUpdate() {
  if (!camera_) camera_ = engine::Camera::Main(*GetScene());
  if (camera_) scrollX = ScrollFor(camera_->transform().Position().x, speedx);
}

void BackgroundScroll::Draw(engine::DrawContext& ctx) {
  if (!looked_up_ && ctx.textures) {
    looked_up_ = true;
    if (!texture.empty()) asset_ = ctx.textures->Get(texture);
  }
  covers_ = false;
  solid_top_ = solid_bottom_ = 0;
  if (!asset_ || !ctx.camera || asset_->NaturalHeight() <= 0) return;
  const float sw = static_cast<float>(ctx.camera->ScreenWidth());
  const float sh = static_cast<float>(ctx.camera->ScreenHeight());
  if (ctx.batch_geometry && DrawCovered(ctx, sw, sh)) return;
  const float top = sh * (1 - bandTop), bottom = sh * (1 - bandBottom);
  const float bandH = bottom - top;
  if (bandH <= 0) return;
  SDL_Texture* tex = asset_->At(static_cast<int>(bandH));
  if (!tex) return;
  // A layer that does not scroll (the sky) is stretched over the width; the others repeat at
  // their picture's proportions, on whole pixels and overlapping by one so no seam shows.
  const float tileW = speedx == 0 ? sw
                                  : std::round(bandH * static_cast<float>(asset_->NaturalWidth()) /
                                               static_cast<float>(asset_->NaturalHeight()));
  if (tileW < 1) return;
  float shift = scrollX;
  if (shift < 0) shift += 1;
  const SDL_Color c = engine::ToSdl(color);
  covers_ = speedx == 0 && top <= 0 && bottom >= sh && c.a == 255 && asset_->Opaque();
  for (float x = std::floor(-shift * tileW); x < sw; x += tileW - 1) {
    const int base = static_cast<int>(ctx.vertices.size());
    ctx.vertices.push_back({{x, top}, c, {0, 0}});
    ctx.vertices.push_back({{x + tileW, top}, c, {1, 0}});
    ctx.vertices.push_back({{x + tileW, bottom}, c, {1, 1}});
    ctx.vertices.push_back({{x, bottom}, c, {0, 1}});
    ctx.indices.insert(ctx.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  ctx.Flush(tex);
}

bool BackgroundScroll::DrawCovered(engine::DrawContext& ctx, float sw, float sh) {
  // The band on whole pixels, so the picture is drawn at exactly the size it was rasterised at.
  const int top = static_cast<int>(std::lround(sh * (1 - bandTop)));
  const int bottom = static_cast<int>(std::lround(sh * (1 - bandBottom)));
  if (bottom - top <= 0) return true;
  bool waiting = false;
  const engine::TextureAsset::ExactTexture* picture = asset_->Exact(bottom - top, &waiting);
  // The frame that collects what to rasterise asks for this one size only, not the fallback's too.
  if (waiting) return true;
  if (!picture) return false;
  const engine::TextureCoverage& coverage = picture->coverage;
  const SDL_Color c = engine::ToSdl(color);
  if (speedx == 0) {
    // A layer that does not scroll is stretched over the width: a gradient needs no texture.
    if (coverage.gradient_stops.empty()) return false;
    ctx.DrawGradient(static_cast<float>(top), sw, coverage.gradient_stops, c);
    covers_ = top <= 0 && static_cast<float>(bottom) >= sh && c.a == 255;
    return true;
  }
  // Repeats at the picture's own width, overlapping by one pixel so no seam shows.
  const int tileW = coverage.width;
  if (tileW < 2) return true;
  float shift = scrollX;
  if (shift < 0) shift += 1;
  for (int x = static_cast<int>(std::floor(-shift * static_cast<float>(tileW))); static_cast<float>(x) < sw;
       x += tileW - 1)
    ctx.DrawCovered(picture->texture, coverage, x, top, c);
  // Repeated across the screen, the picture's rows solid from edge to edge fill the width.
  for (const engine::TextureCoverage::Piece& p : coverage.pieces)
    if (p.opaque && p.rect.x == 0 && p.rect.w == coverage.width && p.rect.h > solid_bottom_ - solid_top_) {
      solid_top_ = top + p.rect.y;
      solid_bottom_ = solid_top_ + p.rect.h;
      solid_screen_h_ = static_cast<int>(sh);
    }
  return true;
}

bool BackgroundScroll::OpaqueRows(const engine::DrawContext& ctx, float& top, float& bottom) const {
  // Rows of the last draw, unless the screen changed size since.
  if (solid_bottom_ <= solid_top_ || color.a < 1.0f || !ctx.camera || ctx.camera->ScreenHeight() != solid_screen_h_)
    return false;
  top = static_cast<float>(solid_top_);
  bottom = static_cast<float>(solid_bottom_);
  return true;
}

}  // namespace run
