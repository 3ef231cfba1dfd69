#pragma once
// Layout of a UI element inside its parent's rectangle, in canvas units (y up, the canvas
// centre at 0,0). Anchors are fractions of the parent rectangle; equal anchors pin the
// element to a point, different anchors stretch it. The computed local position is written
// to the object's Transform, and a position the game sets on the Transform is read back as
// the new anchored position, so code can move UI elements through either.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x, y = lower-left corner
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + w, y + h}; }
  Vec2 Center() const { return {x + w / 2, y + h / 2}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class RectTransform : public ComponentT<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  void Read(const nlohmann::json& fields, LoadContext& ctx) override;

  // Stretch over the whole parent.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {};
  }
  // Size along the axes (pinned elements: the size delta).
  void SetSize(Vec2 size);

  // Results of the last layout pass.
  const Rect& LocalRect() const { return rect_; }  // around the pivot, in own units
  Vec2 Size() const { return {rect_.w, rect_.h}; }
  const Affine2& ToScreen() const { return to_screen_; }  // own units -> window pixels
  Vec2 ScreenCenter() const { return to_screen_.Apply(rect_.Center()); }

  // Runs the layout of this element inside `parent_rect`; `parent_to_screen` maps the parent's units.
  void Layout(const Rect& parent_rect, const Affine2& parent_to_screen);

 private:
  // What the last layout was computed from: the same again, with the transform untouched since,
  // gives the same result, so the work is skipped.
  struct Inputs {
    Rect parent;
    Affine2 parent_to_screen;
    Vec2 anchor_min, anchor_max, pivot, anchored_position, size_delta;
  };
  Inputs CurrentInputs(const Rect& parent, const Affine2& parent_to_screen) const;

  Rect rect_;
  Affine2 to_screen_;
  bool synced_ = false;
  Vec2 written_{};
  Inputs last_{};
  std::uint64_t last_stamp_ = 0;  // the transform's stamp after the last layout
};

}  // namespace engine::ui
