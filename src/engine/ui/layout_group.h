#pragma once
// Arranges the active children of an element in a row or a column (task lists, level pips),
// and optionally sizes the element to hold them (the content of a scroll view).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class RectTransform;

class LayoutGroup : public ComponentT<LayoutGroup> {
 public:
  enum class Axis { Horizontal, Vertical };
  Axis axis = Axis::Vertical;
  float spacing = 0;
  float padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
  bool centerCross = true;  // children centred across the axis (else at the left / top)
  bool fitContent = false;  // own size along the axis follows the children

  void Read(const nlohmann::json& fields, LoadContext& ctx) override;

  // Places the children inside `self` (laid out already); returns true when it changed
  // self's size, so the caller lays self out again.
  bool Arrange(RectTransform& self);
};

}  // namespace engine::ui
