#pragma once
// A background layer that scrolls with the camera: its texture is shifted by the fractional
// part of camera x times `speedx` (texture repeats per unit of camera x).
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

class BackgroundScroll : public engine::ComponentT<BackgroundScroll> {
 public:
  float speedx = 0;
  std::string texture;  // the layer's picture (resource name)
  engine::Color color = engine::Color::White();
  float scrollX = 0;  // the layer's own copy of the "_ScrollX" shift, within (-1, 1)

  static float ScrollFor(float cameraX, float speedx);

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void LateUpdate() override;
};
