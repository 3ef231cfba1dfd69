/*
 * Turns anchors, pivot and size delta into a local rectangle, a transform position and a matrix to
 * window pixels. Layout needs the parent's finished results, so parents go first. Read and SetSize
 * change only the inputs; the results follow at the next Layout.
 */
#include "engine/ui/rect_transform.h"

#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/ui_json.h"

namespace engine::ui {

void RectTransform::Read(const nlohmann::json& f, LoadContext&) {
  ReadVec2Field(f, "anchorMin", anchorMin);
  ReadVec2Field(f, "anchorMax", anchorMax);
  ReadVec2Field(f, "pivot", pivot);
  ReadVec2Field(f, "anchoredPosition", anchoredPosition);
  ReadVec2Field(f, "sizeDelta", sizeDelta);
  // After the anchors, because SetSize chooses per axis by whether they are equal.
  if (f.contains("size")) {
    Vec2 s;
    ReadVec2Field(f, "size", s);
    SetSize(s);
  }
  if (f.value("stretch", false)) Stretch();
}

void RectTransform::SetSize(Vec2 size) {
  // Keep the stretch part from the last layout; pinned axes take the size directly.
  const float stretch_w = rect_.w - sizeDelta.x, stretch_h = rect_.h - sizeDelta.y;
  // With a parent 800 wide, anchors 0 to 1 and a delta of -100, the last width is 700 and the
  // stretch part 800; asking for 500 stores -300.
  sizeDelta.x = anchorMin.x == anchorMax.x ? size.x : size.x - stretch_w;
  sizeDelta.y = anchorMin.y == anchorMax.y ? size.y : size.y - stretch_h;
}

RectTransform::Inputs RectTransform::CurrentInputs(const Rect& parent, const Affine2& parent_to_screen) const {
  static_assert(sizeof(Inputs) == 20 * sizeof(float), "compared with memcmp: no padding");
  return Inputs{parent, parent_to_screen, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
}

void RectTransform::Layout(const Rect& parent, const Affine2& parent_to_screen) {
  // Compared bit for bit: a NaN or a signed zero is never taken for "unchanged".
  const Inputs in = CurrentInputs(parent, parent_to_screen);
  if (synced_ && transform().LocalChangeStamp() == last_stamp_ && std::memcmp(&in, &last_, sizeof in) == 0) return;
  const float w = parent.w * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  const float h = parent.h * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  // The point at the pivot's fraction between the anchors; anchoredPosition is the offset from it.
  const Vec2 anchor_ref{parent.x + parent.w * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
                        parent.y + parent.h * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
  Transform& t = transform();
  const Vec3 local = t.LocalPosition();
  // Before the first layout written_ holds no position of ours, so the anchors decide; afterwards
  // a moved transform wins over anchoredPosition.
  if (synced_ && local.xy() != written_) anchoredPosition = local.xy() - anchor_ref;  // moved by game code
  const Vec2 pos = anchor_ref + anchoredPosition;
  if (!synced_ || pos != local.xy()) t.SetLocalPosition(Vec3{pos, local.z});
  written_ = pos;
  synced_ = true;
  rect_ = Rect{-pivot.x * w, -pivot.y * h, w, h};
  const Vec3 s = t.LocalScale();
  to_screen_ = parent_to_screen * Affine2::TRS(pos, t.LocalRotation(), {s.x, s.y});
  last_ = CurrentInputs(parent, parent_to_screen);  // anchoredPosition may have followed the transform
  // Read after the write above, so that this layout's own move does not count as a change next
  // time.
  last_stamp_ = t.LocalChangeStamp();
}

}  // namespace engine::ui
