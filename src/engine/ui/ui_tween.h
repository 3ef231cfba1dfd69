#pragma once
// Animations of UI elements on real time, so panels animate while the game's time scale is 0.
// A UiTweener sits on the animated object and steps its animations in its Update; an object
// that is deactivated holds its animations until it is active again.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine::ui {

using EaseFn = float (*)(float);
float EaseLinear(float t);
float EaseOutQuad(float t);
float EaseOutBounce(float t);
float EaseInBack(float t);  // dips below 0 before rising

class UiTweener : public ComponentT<UiTweener> {
 public:
  using Apply = std::function<void(float eased)>;  // eased progress, 0 at the start, 1 at the end
  using Done = std::function<void()>;

  UiTweener() = default;
  UiTweener(const UiTweener& o) : ComponentT<UiTweener>(o) {}  // running animations are not copied

  // The tweener of `o`, added when missing.
  static UiTweener& On(GameObject& o);

  void Add(float seconds, EaseFn ease, Apply apply, Done done = {});
  // Stops every animation; with `complete` each jumps to its end and runs its completion.
  void KillAll(bool complete = false);
  bool Running() const { return !tweens_.empty(); }
  void Update() override;

 private:
  struct Tween {
    float seconds;
    float t;
    EaseFn ease;
    Apply apply;
    Done done;
  };
  std::vector<Tween> tweens_;
};

}  // namespace engine::ui
