#pragma once
// The standard pop-up animations, on real time so they play while the game is paused.
#include <functional>

#include "engine/tween/tween.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace menu {

struct AniHandle {
  // Alpha and scale of the group's object from the initial to the end values over `duration`;
  // the scale eases out-bounce when growing and in-back otherwise. `onComplete` may be empty.
  static void ScalingWithTwoBounce(engine::ui::CanvasGroup& group, float initAlpha, float initScale, float duration,
                                   float endAlpha, float endScale, std::function<void()> onComplete = {});
  // The image's alpha from its current value to `alpha` over `duration`, linearly.
  static void Fade(engine::ui::Image& image, float alpha, float duration, std::function<void()> onComplete = {});

  // Open: the mask fades to 0.7 in 0.2 s while the content grows from 0.7 to 1 and fades in over 0.3 s.
  static void PlayOpen(engine::ui::Image* mask, engine::ui::CanvasGroup* content,
                       std::function<void()> onComplete = {});
  // Close: the mask fades out in 0.2 s while the content shrinks to 0.7 and fades out in 0.3 s;
  // then `onComplete` (deactivate or destroy the panel).
  static void PlayClose(engine::ui::Image* mask, engine::ui::CanvasGroup* content, std::function<void()> onComplete);

  // The tutorial pointer (GameUI's ShowTutorCircle): activates the image, then grows its object
  // to scale 2 in 0.4 s and fades the image out in 0.4 s, `count` times from the start (-1:
  // until killed), on real time. The handle stops it; the animation ends with the image. An image
  // in no scene gets an empty handle.
  static engine::Tween ShowTutorCircle(engine::ui::Image& img, int count);
};

}  // namespace menu
