#pragma once
// Interactive elements: buttons, toggles and sliders. Each is interactable on its own and
// only while every canvas group above it is interactable.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

enum class Transition { None, ColorTint };

class CanvasGroup;

class Selectable : public Component, public PointerDownHandler {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;  // tinted by the transition; defaults to a graphic on the same object
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void ReadSelectable(const nlohmann::json& fields, LoadContext& ctx);
  // Its own flag and every canvas group above it.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDisable() override;
  void LateUpdate() override;  // applies the transition tint

 protected:
  bool pressed_ = false;
  Color base_color_{1, 1, 1, 1};
  bool base_known_ = false;
  Color applied_{1, 1, 1, 1};
  Ref<Graphic> own_graphic_;  // the graphic on the same object, found once rather than every frame

 private:
  // The canvas groups on this object and its parents, up to the first that ignores its
  // parents, found again only when the tree changed (a copy finds its own).
  struct GroupChain {
    GroupChain() = default;
    GroupChain(const GroupChain&) {}
    GroupChain& operator=(const GroupChain&) {
      root = nullptr;
      return *this;
    }
    const GameObject* root = nullptr;
    std::uint64_t version = 0;
    std::vector<const CanvasGroup*> groups;
  };
  const std::vector<const CanvasGroup*>& Groups() const;
  mutable GroupChain chain_;
};

class Button : public ComponentT<Button, Selectable>, public PointerClickHandler {
 public:
  UiEvent<> onClick;
  UiEvent<> onPress;    // pointer went down on the button
  UiEvent<> onRelease;  // pointer went up after a press (over the button or not)

  Button() = default;
  // Copies keep the settings; listeners are wired by code after the copy, as with any copy.
  Button(const Button& o) : ComponentT<Button, Selectable>(o) {}
  void Read(const nlohmann::json& fields, LoadContext& ctx) override { ReadSelectable(fields, ctx); }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  // What a click does, also when driven by a script.
  void Press();
};

class Toggle : public ComponentT<Toggle, Selectable>, public PointerClickHandler {
 public:
  Ref<GameObject> graphic;  // shown while on (the check mark)
  UiEvent<bool> onValueChanged;

  Toggle() = default;
  Toggle(const Toggle& o) : ComponentT<Toggle, Selectable>(o), graphic(o.graphic), is_on_(o.is_on_) {}
  void Read(const nlohmann::json& fields, LoadContext& ctx) override;
  void Start() override;
  bool IsOn() const { return is_on_; }
  void SetIsOn(bool on, bool notify = true);
  void OnPointerClick(const PointerEvent& e) override;

 private:
  bool is_on_ = false;
};

class Slider : public ComponentT<Slider, Selectable>, public DragHandler {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;    // its right anchor follows the value
  Ref<RectTransform> handleRect;  // its anchors follow the value
  UiEvent<float> onValueChanged;

  Slider() = default;
  Slider(const Slider& o)
      : ComponentT<Slider, Selectable>(o),
        minValue(o.minValue),
        maxValue(o.maxValue),
        wholeNumbers(o.wholeNumbers),
        fillRect(o.fillRect),
        handleRect(o.handleRect),
        value_(o.value_) {}
  void Read(const nlohmann::json& fields, LoadContext& ctx) override;
  float Value() const { return value_; }
  float NormalizedValue() const;
  void SetValue(float v, bool notify = true);
  void LateUpdate() override;

  void OnPointerDown(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override { OnDrag(e); }
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent&) override {}

 private:
  void SetFromScreen(Vec2 p);
  float value_ = 0;
};

}  // namespace engine::ui
