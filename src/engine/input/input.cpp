/*
 * Translates SDL events into key and pointer events, offers them to the UI handlers, and keeps the
 * game's state from what the UI leaves. HandleEvent() feeds InjectKey() and InjectPointer(), so
 * injected events take the same path as real ones; other event types go on to the pads. Pointer
 * events the UI leaves reach Route(), which updates the state and then calls the listeners. Press
 * and release edges last until EndFrame(), so it has to run after the frame's readers.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

bool Input::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      return true;
    case SDL_KEYDOWN:
      // Auto-repeat is dropped here so the UI key handler sees one press; the held_ check in
      // InjectKey() would only guard the game's edges.
      if (!e.key.repeat) InjectKey(e.key.keysym.scancode, true);
      return true;
    case SDL_KEYUP:
      InjectKey(e.key.keysym.scancode, false);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report a touch as a mouse event; the finger events below already cover it, so
      // taking both would double each press.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      InjectPointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                     0,
                     {static_cast<float>(e.button.x) * scale_x_, static_cast<float>(e.button.y) * scale_y_}});
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      InjectPointer({PointerEvent::Type::Move,
                     0,
                     {static_cast<float>(e.motion.x) * scale_x_, static_cast<float>(e.motion.y) * scale_y_}});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                        : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                 : PointerEvent::Type::Move;
      // Adding 1 to the low 16 bits keeps touch ids clear of 0, the mouse. Finger coordinates are
      // fractions of the window: x 0.25 at output width 1280 becomes 320.
      InjectPointer({type,
                     1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF),
                     {e.tfinger.x * static_cast<float>(out_w_), e.tfinger.y * static_cast<float>(out_h_)}});
      return true;
    }
    default:
      return pads_.HandleEvent(e);
  }
}

bool Input::Held(Action a) const {
  for (SDL_Scancode k : bindings_.KeysOf(a))
    if (GetKey(k)) return true;
  for (PadInput p : PadInputsOf(a))
    if (pads_.Held(p)) return true;
  return false;
}

bool Input::Pressed(Action a) const {
  for (SDL_Scancode k : bindings_.KeysOf(a))
    if (GetKeyDown(k)) return true;
  for (PadInput p : PadInputsOf(a))
    if (pads_.Pressed(p)) return true;
  return false;
}

void Input::InjectKey(SDL_Scancode key, bool down) {
  const int i = Index(key);
  if (i < 0) return;
  if (ui_key_ && ui_key_(key, down)) return;
  // Edges compare with the old held_, so they are set before it is overwritten. A key pressed and
  // released within one frame leaves both edges set and held_ false.
  if (down && !held_[i]) down_[i] = true;
  if (!down && held_[i]) up_[i] = true;
  held_[i] = down;
}

void Input::InjectPointer(const PointerEvent& e) {
  // Looked up before the handlers run, so a release is still recognised as belonging to the UI.
  const bool ui_owned = std::find(ui_pointers_.begin(), ui_pointers_.end(), e.id) != ui_pointers_.end();
  if (e.type == PointerEvent::Type::Down) {
    if (ui_pointer_ && ui_pointer_(e)) {
      if (!ui_owned) ui_pointers_.push_back(e.id);
      return;
    }
  } else if (ui_owned || (e.type == PointerEvent::Type::Move && ui_pointer_ && held_pointers_.empty())) {
    // A press the UI took is followed there to its release; hover moves go to the UI too.
    const bool taken = ui_pointer_ && ui_pointer_(e);
    // Ownership ends with the release whatever the handler returned; otherwise the next use of
    // this id would still go to the UI.
    if (e.type == PointerEvent::Type::Up && ui_owned)
      ui_pointers_.erase(std::remove(ui_pointers_.begin(), ui_pointers_.end(), e.id), ui_pointers_.end());
    if (ui_owned || taken) return;
  }
  Route(e);
}

void Input::Route(const PointerEvent& e) {
  last_pos_ = e.position;
  auto it =
      std::find_if(held_pointers_.begin(), held_pointers_.end(), [&](const HeldPointer& h) { return h.id == e.id; });
  switch (e.type) {
    case PointerEvent::Type::Down:
      // A second Down for an id already held adds no duplicate, so one Up is enough to remove it.
      if (it == held_pointers_.end()) held_pointers_.push_back({e.id, e.position});
      pointer_down_edge_ = true;
      break;
    case PointerEvent::Type::Move:
      if (it != held_pointers_.end()) it->pos = e.position;
      break;
    case PointerEvent::Type::Up:
      if (it != held_pointers_.end()) held_pointers_.erase(it);
      pointer_up_edge_ = true;
      break;
  }
  // Runs after the state is updated, so a listener told of an Up already sees that pointer as not
  // held. Listeners are called in the order they were added, until one returns true.
  for (std::size_t i = 0; i < listeners_.size(); ++i)
    if (listeners_[i](e)) break;
}

void Input::EndFrame() {
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  pointer_down_edge_ = pointer_up_edge_ = false;
  pads_.EndFrame();
}

bool Input::PointerHeld(int id) const {
  return std::any_of(held_pointers_.begin(), held_pointers_.end(), [&](const HeldPointer& h) { return h.id == id; });
}

Vec2 Input::PointerPosition(int id) const {
  for (const auto& h : held_pointers_)
    if (h.id == id) return h.pos;
  // A pointer that is not held, such as a hovering mouse, gets the last position routed to the
  // game, whichever pointer it came from.
  return last_pos_;
}

}  // namespace engine
