#pragma once
// A background layer: a picture repeated across the screen in a horizontal band, shifted with
// the camera by the fractional part of camera x times `speedx` (texture repeats per unit of
// camera x), so far layers drift slower than the course.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/renderable.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace engine {
class TextureAsset;
}

namespace run {

class BackgroundScroll : public engine::ComponentT<BackgroundScroll, engine::Renderable> {
 public:
  float speedx = 0;
  std::string texture;                // the layer's picture (resource name)
  float bandBottom = 0, bandTop = 1;  // part of the screen height the band covers, from the bottom
  float scrollX = 0;                  // the layer's "_ScrollX" shift, within (-1, 1)

  static float ScrollFor(float cameraX, float speedx);

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void LateUpdate() override;
  void Draw(engine::DrawContext& ctx) override;
  bool CoversViewport() const override { return covers_; }
  bool OpaqueRows(const engine::DrawContext& ctx, float& top, float& bottom) const override;

 private:
  std::shared_ptr<engine::TextureAsset> asset_;
  engine::Ref<engine::Camera> camera_;
  bool looked_up_ = false;
  bool covers_ = false;  // the last draw filled the whole screen with opaque pixels
  // Screen rows the last draw filled across the width with the picture's solid part (a band
  // stays put on screen, so they hold for the next frame too); empty when none.
  int solid_top_ = 0, solid_bottom_ = 0, solid_screen_h_ = 0;

  // Drawn by a renderer that batches triangles: the picture at its drawn size, over its filled
  // area only (a gradient sky as one shaded quad). False when the picture cannot be had so.
  bool DrawCovered(engine::DrawContext& ctx, float sw, float sh);
};

}  // namespace run
