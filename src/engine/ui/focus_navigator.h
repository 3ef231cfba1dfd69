#pragma once
// Moving a visible focus through whatever buttons, toggles and sliders are on screen, with the
// pad or the keys: the menu actions move it to the nearest control in that direction (wrapping
// round at an edge), Confirm presses it, Back presses the close, back or resume button in view;
// left and right on a slider move its value in steps instead. A control can take the focus only
// while a player could tap it: active, interactable and the front-most touch target at its
// centre, so the controls under an open panel are out of reach. The one exception is a control
// scrolled out of its list's view while the list is in reach: the list scrolls to show it when
// the focus gets there. Nothing here knows any panel: every screen gets it as it is.
#include <SDL_render.h>

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {
class Scene;
class Input;
}  // namespace engine

namespace engine::ui {

class UiSystem;

class FocusNavigator {
 public:
  enum class Direction { Up, Down, Left, Right };

  explicit FocusNavigator(UiSystem& ui) : ui_(ui) {}

  // Off while the game wants the menu actions for itself (a run being driven).
  void SetEnabled(std::function<bool()> enabled) { enabled_ = std::move(enabled); }

  // The controls that can take the focus now, in tree order (by the UI's last layout).
  std::vector<Selectable*> Candidates(const std::vector<Scene*>& scenes) const;

  // One frame: reads the menu actions pressed this frame and acts on them.
  void Update(const std::vector<Scene*>& scenes, const Input& input);
  // The same steps, for scripts and tests. Each first makes sure something holds the focus.
  void Move(const std::vector<Scene*>& scenes, Direction d);
  bool Confirm(const std::vector<Scene*>& scenes);
  bool Back(const std::vector<Scene*>& scenes);

  Selectable* Focused() const { return focused_.Get(); }
  // Puts the focus on a control (a pointer tap there, or a test walking the screen).
  void Focus(Selectable* s) { focused_ = s; }
  // The ring shows once the focus has been moved by a pad or the keys.
  bool Visible() const { return visible_ && focused_ && (!enabled_ || enabled_()); }
  void Draw(SDL_Renderer* renderer) const;

 private:
  // Keeps the focus on a candidate: the one held, else the one nearest where it was, else the first.
  Selectable* Settle(const std::vector<Selectable*>& candidates);
  // Scrolls the list (or page list) that holds `s` until `s` shows.
  static void BringIntoView(Selectable& s);

  UiSystem& ui_;
  Ref<Selectable> focused_;
  Vec2 last_center_{};
  bool has_last_ = false;
  bool visible_ = false;
  bool was_enabled_ = true;
  std::function<bool()> enabled_;
};

}  // namespace engine::ui
