#pragma once
// The root of a UI tree and the groups inside it.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Screen-space canvas. Its units are reference pixels: the window is scaled so that the
// reference height (1080) fills it (match height), the width follows the window's aspect.
class Canvas : public ComponentT<Canvas> {
 public:
  Vec2 referenceResolution{1920, 1080};
  int sortOrder = 0;  // canvases draw in increasing order; the higher one is hit first

  void Read(const nlohmann::json& fields, LoadContext& ctx) override;

  float ScaleFor(int window_h) const { return referenceResolution.y > 0 ? window_h / referenceResolution.y : 1.0f; }
  // Canvas rectangle in its own units for a window of that size, centred on 0,0.
  Rect RectFor(int window_w, int window_h) const;
  // Canvas units -> window pixels (y flipped: canvas y grows upwards).
  Affine2 ToScreenFor(int window_w, int window_h) const;
};

// Alpha, interactivity and touch blocking for an element and everything below it.
class CanvasGroup : public ComponentT<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;  // false: its elements let touches through to what lies behind
  bool ignoreParentGroups = false;

  void Read(const nlohmann::json& fields, LoadContext& ctx) override;
};

// Clips the drawing and the touches of its children to its rectangle (the viewport of a scroll view).
class RectMask : public ComponentT<RectMask> {
 public:
  void Read(const nlohmann::json&, LoadContext&) override {}
};

}  // namespace engine::ui
