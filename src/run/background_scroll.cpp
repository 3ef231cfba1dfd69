#include "run/background_scroll.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_fields.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/texture_cache.h"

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
  if (!asset_ || !ctx.camera || asset_->NaturalHeight() <= 0) return;
  const float sw = static_cast<float>(ctx.camera->ScreenWidth());
  const float sh = static_cast<float>(ctx.camera->ScreenHeight());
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

}  // namespace run
