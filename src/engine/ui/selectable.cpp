/*
 * Holds the shared behaviour of pressable elements and the button, toggle and slider built on it.
 * Pointer handlers record the press and act only while IsInteractable agrees, which depends on the
 * element itself and the canvas groups above it. LateUpdate then turns that state into a colour,
 * so changes made earlier in the frame show at once. Sliders also set the anchors of their fill
 * and handle there.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_json.h"

namespace engine::ui {

void Selectable::ReadSelectable(const nlohmann::json& f, LoadContext& ctx) {
  Component::Read(f, ctx);
  ReadField(f, "interactable", interactable);
  // Any value other than "None" selects the colour tint.
  if (f.contains("transition")) transition = f["transition"] == "None" ? Transition::None : Transition::ColorTint;
  if (f.contains("targetGraphic")) ctx.Link(f["targetGraphic"], targetGraphic);
  ReadColorField(f, "pressedColor", pressedColor);
  ReadColorField(f, "disabledColor", disabledColor);
}

const std::vector<const CanvasGroup*>& Selectable::Groups() const {
  const GameObject& self = gameObject();
  const GameObject* root = &self;
  while (root->Parent()) root = root->Parent();
  const std::uint64_t version = self.TreeVersion();
  // The chain is rebuilt only when the root or the tree's version differs. It runs from the
  // element upwards, the order IsInteractable relies on, and lists disabled groups too, because
  // that state is checked on each call.
  if (chain_.root != root || chain_.version != version) {
    chain_.groups.clear();
    for (const GameObject* o = &self; o; o = o->Parent())
      if (const auto* g = o->GetComponent<CanvasGroup>()) chain_.groups.push_back(g);
    chain_.root = root;
    chain_.version = version;
  }
  return chain_.groups;
}

bool Selectable::IsInteractable() const {
  if (!interactable || !IsActiveAndEnabled()) return false;
  for (const CanvasGroup* g : Groups()) {
    if (!g->Enabled()) continue;
    if (!g->interactable) return false;
    // Reached only when this group allows input, so a blocked group further up no longer counts.
    if (g->ignoreParentGroups) break;
  }
  return true;
}

void Selectable::OnPointerDown(const PointerEvent&) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }
// An element switched off while held would otherwise still look pressed when it comes back.
void Selectable::OnDisable() { pressed_ = false; }

void Selectable::LateUpdate() {
  Graphic* g = targetGraphic.Get();
  if (!g) {
    g = own_graphic_.Get();
    if (g && &g->gameObject() != &gameObject()) g = nullptr;  // a copy's cache still names the original's
  }
  if (!g) {
    g = gameObject().GetComponent<Graphic>();
    own_graphic_ = g;
  }
  if (!g || transition == Transition::None) return;
  // Game code may change the graphic's colour at any time; what it set is the base we tint.
  if (!base_known_ || !(g->color == applied_)) {
    base_color_ = g->color;
    base_known_ = true;
  }
  Color tint = Color::White();
  if (!IsInteractable())
    tint = disabledColor;
  else if (pressed_)
    tint = pressedColor;
  applied_ = base_color_ * tint;
  g->color = applied_;
}

void Button::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) onPress.Invoke();
}

void Button::OnPointerUp(const PointerEvent& e) {
  // Kept before the base class clears it. The release is reported for a press that was accepted,
  // even if the button has stopped being interactable since.
  const bool was = pressed_;
  Selectable::OnPointerUp(e);
  if (was) onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Toggle::Read(const nlohmann::json& f, LoadContext& ctx) {
  ReadSelectable(f, ctx);
  ReadField(f, "isOn", is_on_);
  if (f.contains("graphic")) ctx.Link(f["graphic"], graphic);
}

void Toggle::Start() {
  // SetIsOn returns early when nothing changes, so the state that was read has to be shown here.
  if (graphic) graphic->SetActive(is_on_);
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == is_on_) return;
  // State and graphic change before the event, so listeners already find the new value.
  is_on_ = on;
  if (graphic) graphic->SetActive(on);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!is_on_);
}

void Slider::Read(const nlohmann::json& f, LoadContext& ctx) {
  ReadSelectable(f, ctx);
  ReadField(f, "minValue", minValue);
  ReadField(f, "maxValue", maxValue);
  ReadField(f, "wholeNumbers", wholeNumbers);
  ReadField(f, "value", value_);
  if (f.contains("fillRect")) ctx.Link(f["fillRect"], fillRect);
  if (f.contains("handleRect")) ctx.Link(f["handleRect"], handleRect);
}

float Slider::NormalizedValue() const {
  // In a range of 10 to 30, a value of 15 gives 0.25. A range that is empty or reversed gives 0
  // and avoids the division.
  return maxValue > minValue ? Clamp01((value_ - minValue) / (maxValue - minValue)) : 0.0f;
}

void Slider::SetValue(float v, bool notify) {
  float c = Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) c = std::round(c);
  // Compared after rounding: at 8 with whole numbers, a drag to 8.2 changes nothing and fires no
  // event.
  if (c == value_) return;
  value_ = c;
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  const float n = NormalizedValue();
  // Only the anchors move; the next layout turns them into a width and a position.
  if (RectTransform* fill = fillRect.Get()) fill->anchorMax.x = n;
  if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = n;
}

void Slider::SetFromScreen(Vec2 p) {
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt || !IsInteractable()) return;
  // Works from the pointer's place, not its movement, through the inverse of the last layout's
  // matrix. With r.x = -100 and a width of 200, a local x of -50 is 0.25 of the range, and points
  // past an end give that end.
  const Vec2 local = rt->ToScreen().Inverse().Apply(p);
  const Rect& r = rt->LocalRect();
  if (r.w <= 0) return;
  SetValue(minValue + (maxValue - minValue) * Clamp01((local.x - r.x) / r.w));
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  SetFromScreen(e.position);
}

void Slider::OnDrag(const PointerEvent& e) { SetFromScreen(e.position); }

}  // namespace engine::ui
