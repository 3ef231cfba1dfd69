#pragma once
// Pointer (the mouse acts as a finger; SDL touch events too) and keyboard. Every event goes to
// the UI handler first; what it does not take reaches the game's pointer state and listeners.
// Key state: held, pressed this frame, released this frame. Scripts and tests inject events.
// Actions (gas, boost, menu moves...) are read through the key bindings and the pads together.
#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/actions.h"
#include "engine/input/gamepads.h"
#include "engine/input/key_bindings.h"

namespace engine {

struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type = Type::Down;
  int id = 0;     // 0 the mouse; touches from 1
  Vec2 position;  // output pixels, origin top-left
};

class Input {
 public:
  using PointerHandler = std::function<bool(const PointerEvent&)>;  // true: taken
  using KeyHandler = std::function<bool(SDL_Scancode key, bool down)>;

  void SetUiPointerHandler(PointerHandler h) { ui_pointer_ = std::move(h); }
  void SetUiKeyHandler(KeyHandler h) { ui_key_ = std::move(h); }
  // Game-side listeners for pointer events the UI did not take.
  void AddPointerListener(PointerHandler h) { listeners_.push_back(std::move(h)); }

  // Window pixels -> output pixels (high-DPI windows).
  void SetPointerScale(float sx, float sy) {
    scale_x_ = sx;
    scale_y_ = sy;
  }
  void SetOutputSize(int w, int h) {
    out_w_ = w;
    out_h_ = h;
  }

  // Feeds one SDL event; returns true when it was an input event.
  bool HandleEvent(const SDL_Event& e);
  void InjectPointer(const PointerEvent& e);
  void InjectKey(SDL_Scancode key, bool down);
  // Clears the pressed/released edges; call at the end of each frame.
  void EndFrame();

  // An action's bound keys or pad inputs: held now, or gone down this frame.
  bool Held(Action a) const;
  bool Pressed(Action a) const;
  KeyBindings& Bindings() { return bindings_; }
  const KeyBindings& Bindings() const { return bindings_; }
  Gamepads& Pads() { return pads_; }
  const Gamepads& Pads() const { return pads_; }

  bool GetKey(SDL_Scancode key) const { return Index(key) >= 0 && held_[Index(key)]; }
  bool GetKeyDown(SDL_Scancode key) const { return Index(key) >= 0 && down_[Index(key)]; }
  bool GetKeyUp(SDL_Scancode key) const { return Index(key) >= 0 && up_[Index(key)]; }

  // The game's view of pointers (not those the UI took).
  bool PointerHeld(int id = 0) const;
  bool AnyPointerHeld() const { return !held_pointers_.empty(); }
  Vec2 PointerPosition(int id = 0) const;
  bool PointerDownThisFrame() const { return pointer_down_edge_; }
  bool PointerUpThisFrame() const { return pointer_up_edge_; }
  bool QuitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }

 private:
  static int Index(SDL_Scancode k) { return k >= 0 && k < SDL_NUM_SCANCODES ? static_cast<int>(k) : -1; }
  void Route(const PointerEvent& e);

  KeyBindings bindings_;
  Gamepads pads_;
  PointerHandler ui_pointer_;
  KeyHandler ui_key_;
  std::vector<PointerHandler> listeners_;
  bool held_[SDL_NUM_SCANCODES] = {};
  bool down_[SDL_NUM_SCANCODES] = {};
  bool up_[SDL_NUM_SCANCODES] = {};
  struct HeldPointer {
    int id;
    Vec2 pos;
  };
  std::vector<HeldPointer> held_pointers_;
  std::vector<int> ui_pointers_;  // pointers whose press the UI took: their moves and release go there too
  Vec2 last_pos_;
  bool pointer_down_edge_ = false, pointer_up_edge_ = false;
  bool quit_ = false;
  float scale_x_ = 1, scale_y_ = 1;
  int out_w_ = 1280, out_h_ = 720;
};

}  // namespace engine
