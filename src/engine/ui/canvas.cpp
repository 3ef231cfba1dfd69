/*
 * Loads canvas and group settings from JSON and derives the canvas rectangle and its screen
 * mapping from one shared scale.
 */
#include "engine/ui/canvas.h"

#include "engine/ui/ui_json.h"

namespace engine::ui {

void Canvas::Read(const nlohmann::json& f, LoadContext&) {
  ReadVec2Field(f, "referenceResolution", referenceResolution);
  ReadField(f, "sortOrder", sortOrder);
}

Rect Canvas::RectFor(int window_w, int window_h) const {
  const float s = ScaleFor(window_h);
  // With a 1920x1080 reference, a 1200x540 window has scale 0.5 and width 2400. A zero scale falls
  // back to the reference width, avoiding a division by zero.
  const float w = s > 0 ? window_w / s : referenceResolution.x;
  const float h = referenceResolution.y;
  return Rect{-w / 2, -h / 2, w, h};
}

Affine2 Canvas::ToScreenFor(int window_w, int window_h) const {
  const float s = ScaleFor(window_h);
  return Affine2{s, 0, 0, -s, window_w / 2.0f, window_h / 2.0f};
}

void CanvasGroup::Read(const nlohmann::json& f, LoadContext&) {
  ReadField(f, "alpha", alpha);
  ReadField(f, "interactable", interactable);
  ReadField(f, "blocksRaycasts", blocksRaycasts);
  ReadField(f, "ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine::ui
