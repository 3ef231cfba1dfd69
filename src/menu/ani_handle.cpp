/*
 * Runs the pop-up animations as tweens on the animated objects. PlayOpen and PlayClose combine two
 * building blocks, a linear fade for the mask and a scale-and-alpha pair for the content. Both
 * blocks first kill the tweens already on their object, so the newest call wins. ShowTutorCircle
 * works differently: it builds a looping sequence on the services' tween scheduler and hands back
 * its handle. The tween callbacks hold Refs and test them, since a target can be destroyed while
 * its tween runs.
 */
#include "menu/ani_handle.h"

#include "engine/core/game_object.h"
#include "engine/core/services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tween.h"

namespace menu {

using engine::ui::UiTweener;

void AniHandle::ScalingWithTwoBounce(engine::ui::CanvasGroup& group, float initAlpha, float initScale, float duration,
                                     float endAlpha, float endScale, std::function<void()> onComplete) {
  engine::GameObject& o = group.gameObject();
  UiTweener& tw = UiTweener::On(o);
  tw.KillAll();  // a close during the open (or the reverse) takes over from where it is
  engine::Ref<engine::ui::CanvasGroup> g(&group);
  engine::Ref<engine::GameObject> obj(&o);
  tw.Add(duration, engine::ui::EaseLinear, [g, initAlpha, endAlpha](float t) {
    if (g) g->alpha = engine::Lerp(initAlpha, endAlpha, t);
  });
  // Growing from 0.7 to 1 takes the bounce, shrinking from 1 to 0.7 the in-back curve; equal
  // scales fall into the second case too.
  const engine::ui::EaseFn ease = initScale < endScale ? engine::ui::EaseOutBounce : engine::ui::EaseInBack;
  // The callback hangs on this tween alone; the alpha tween has the same duration, so one
  // completion stands for both.
  tw.Add(
      duration, ease,
      [obj, initScale, endScale](float t) {
        if (obj) obj->transform().SetLocalScale(engine::Lerp(initScale, endScale, t));
      },
      std::move(onComplete));
}

void AniHandle::Fade(engine::ui::Image& image, float alpha, float duration, std::function<void()> onComplete) {
  UiTweener& tw = UiTweener::On(image.gameObject());
  tw.KillAll();
  engine::Ref<engine::ui::Image> img(&image);
  const float from = image.color.a;
  tw.Add(
      duration, engine::ui::EaseLinear,
      [img, from, alpha](float t) {
        if (img) img->color.a = engine::Lerp(from, alpha, t);
      },
      std::move(onComplete));
}

void AniHandle::PlayOpen(engine::ui::Image* mask, engine::ui::CanvasGroup* content, std::function<void()> onComplete) {
  if (mask) Fade(*mask, 0.7f, 0.2f);
  // Completion follows the content, whose 0.3 s outlast the mask's 0.2 s. Without content it runs
  // at once and doesn't wait for the mask.
  if (content)
    ScalingWithTwoBounce(*content, 0, 0.7f, 0.3f, 1, 1, std::move(onComplete));
  else if (onComplete)
    onComplete();
}

void AniHandle::PlayClose(engine::ui::Image* mask, engine::ui::CanvasGroup* content, std::function<void()> onComplete) {
  if (mask) Fade(*mask, 0, 0.2f);
  if (content)
    ScalingWithTwoBounce(*content, 1, 1, 0.3f, 0, 0.7f, std::move(onComplete));
  else if (onComplete)
    onComplete();
}

engine::Tween AniHandle::ShowTutorCircle(engine::ui::Image& img, int count) {
  engine::GameObject& o = img.gameObject();
  o.SetActive(true);
  if (!img.GetScene() || !img.services().tweens) return {};
  engine::TweenScheduler& tw = *img.services().tweens;
  engine::Ref<engine::ui::Image> ref(&img);
  engine::Tween fade = tw.To<float>(
      &img, [ref] { return ref ? ref->color.a : 0.0f; },
      [ref](float a) {
        if (ref) ref->color.a = a;
      },
      0.0f, 0.4);
  engine::Tween seq = tw.Sequence();
  // One pass takes 0.4 + 0.4 = 0.8 s: the growth first, then the fade.
  seq.Append(tw.Scale(o, 2.0f, 0.4).SetEase(engine::Ease::Linear))
      .Append(fade.SetEase(engine::Ease::Linear))
      .SetEase(engine::Ease::Linear)
      .SetLoops(count)
      .SetRealTime(true)
      .SetTarget(&img);
  return seq;
}

}  // namespace menu
