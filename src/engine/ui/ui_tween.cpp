/*
 * Runs timed animations that hand an eased progress to a callback: Add puts them in tweens_,
 * Update steps and removes them, and KillAll empties the list early.
 */
#include "engine/ui/ui_tween.h"

#include <tweeny/easing.h>

#include "engine/core/time.h"

namespace engine::ui {

float EaseLinear(float t) { return t; }
float EaseOutQuad(float t) { return tweeny::easing::quadraticOut.run(t, 0.0f, 1.0f); }
float EaseOutBounce(float t) { return tweeny::easing::bounceOut.run(t, 0.0f, 1.0f); }
float EaseInBack(float t) { return tweeny::easing::backIn.run(t, 0.0f, 1.0f); }

UiTweener& UiTweener::On(GameObject& o) {
  if (auto* t = o.GetComponent<UiTweener>()) return *t;
  return o.AddComponent<UiTweener>();
}

void UiTweener::Add(float seconds, EaseFn ease, Apply apply, Done done) {
  Tween tw{seconds, 0, ease ? ease : EaseLinear, std::move(apply), std::move(done)};
  // Applied at once, so the element takes its starting look without waiting for the next Update.
  if (tw.apply) tw.apply(tw.ease(0));
  if (seconds <= 0) {
    if (tw.apply) tw.apply(1);
    if (tw.done) tw.done();
    return;
  }
  tweens_.push_back(std::move(tw));
}

void UiTweener::KillAll(bool complete) {
  // Moved out first, so a completion that calls Add fills the emptied list and not the one being
  // walked.
  auto running = std::move(tweens_);
  tweens_.clear();
  if (!complete) return;
  for (auto& tw : running) {
    if (tw.apply) tw.apply(1);
    if (tw.done) tw.done();
  }
}

void UiTweener::Update() {
  const float dt = time().UnscaledDeltaTime();
  if (tweens_.empty() || dt <= 0) return;
  std::vector<Done> finished;
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    it->t += dt;
    const float p = it->t >= it->seconds ? 1.0f : it->t / it->seconds;
    // The end is exactly 1, whatever the curve gives there. The callback runs while tweens_ is
    // being walked, so it must not call Add or KillAll on this tweener.
    if (it->apply) it->apply(p >= 1 ? 1.0f : it->ease(p));
    if (p >= 1) {
      finished.push_back(std::move(it->done));
      it = tweens_.erase(it);
    } else {
      ++it;
    }
  }
  // Completions run after the step, so one may start new animations on this tweener.
  for (auto& d : finished) {
    if (d) d();
  }
}

}  // namespace engine::ui
