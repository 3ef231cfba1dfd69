#pragma once
// Pointer events of the UI (mouse or finger) and the handler interfaces elements implement.
// An event goes to the first handler of its kind on the touched element or above it.
#include "engine/core/math.h"

namespace engine::ui {

struct PointerEvent {
  Vec2 position;           // window pixels
  Vec2 press_position;     // where the press began
  Vec2 delta;              // movement since the previous event, window pixels
  float canvas_scale = 1;  // window pixels per canvas unit at the element's canvas
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& e) = 0;
  virtual void OnDrag(const PointerEvent& e) = 0;
  virtual void OnEndDrag(const PointerEvent& e) = 0;
};

}  // namespace engine::ui
