/*
 * Stacks a group's active children along one axis by rewriting their anchors, pivots and
 * positions, then optionally sizes the group to fit them. Child sizes are read from sizeDelta and
 * never changed here, so they must be final before Arrange runs.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_json.h"

namespace engine::ui {

void LayoutGroup::Read(const nlohmann::json& f, LoadContext& ctx) {
  Component::Read(f, ctx);
  // Any value other than "Horizontal" selects vertical; a missing key keeps the current axis.
  if (f.contains("axis")) axis = f["axis"] == "Horizontal" ? Axis::Horizontal : Axis::Vertical;
  ReadField(f, "spacing", spacing);
  ReadField(f, "padLeft", padLeft);
  ReadField(f, "padRight", padRight);
  ReadField(f, "padTop", padTop);
  ReadField(f, "padBottom", padBottom);
  ReadField(f, "centerCross", centerCross);
  ReadField(f, "fitContent", fitContent);
}

// Returns true only when the group's own size changed, so repeating it with unchanged children
// returns false.
bool LayoutGroup::Arrange(RectTransform& self) {
  const bool vertical = axis == Axis::Vertical;
  float cursor = vertical ? padTop : padLeft;
  GameObject& o = gameObject();
  int placed = 0;
  for (std::size_t i = 0; i < o.ChildCount(); ++i) {
    GameObject* child = o.Child(i);
    if (!child || !child->ActiveSelf()) continue;
    auto* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    // Counting placed children, not indices, keeps skipped ones from leaving a gap.
    if (placed++ > 0) cursor += spacing;
    if (vertical) {
      const float x_anchor = centerCross ? 0.5f : 0.0f;
      rt->anchorMin = rt->anchorMax = {x_anchor, 1};
      rt->pivot = {x_anchor, 1};
      // Y is negated because offsets run down from the top edge: padTop 10, spacing 5 and heights
      // 20 and 30 give -10 and -35.
      rt->anchoredPosition = {centerCross ? (padLeft - padRight) / 2 : padLeft, -cursor};
      cursor += rt->sizeDelta.y;
    } else {
      const float y_anchor = centerCross ? 0.5f : 1.0f;
      rt->anchorMin = rt->anchorMax = {0, y_anchor};
      rt->pivot = {0, y_anchor};
      rt->anchoredPosition = {cursor, centerCross ? (padBottom - padTop) / 2 : -padTop};
      cursor += rt->sizeDelta.x;
    }
  }
  cursor += vertical ? padBottom : padRight;
  if (!fitContent) return false;
  // Only a pinned axis can take a size of its own.
  if (vertical && self.anchorMin.y == self.anchorMax.y && self.sizeDelta.y != cursor) {
    self.sizeDelta.y = cursor;
    return true;
  }
  if (!vertical && self.anchorMin.x == self.anchorMax.x && self.sizeDelta.x != cursor) {
    self.sizeDelta.x = cursor;
    return true;
  }
  return false;
}

}  // namespace engine::ui
