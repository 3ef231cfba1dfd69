/*
 * Turns a curve name and a progress value into eased progress by dispatching to the matching
 * tweeny function. It keeps no state, so the same input gives the same result, and tweens can
 * evaluate any moment in any order, including backwards.
 */
#include "engine/tween/ease.h"

#include <tweeny/easing.h>

namespace engine {

float Evaluate(Ease ease, float t) {
  // Progress outside 0..1 is clamped, and both ends return exact values without calling tweeny, so
  // a finished tween lands on its end value whichever curve it uses.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  using E = tweeny::easing;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      // The last two arguments are the start and end values; with 0 and 1 the result is the eased
      // fraction itself. Here t = 0.5 gives 0.25, while the Out variant gives 0.75.
      return E::quadraticInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutQuad:
      return E::quadraticOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutQuad:
      return E::quadraticInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InCubic:
      return E::cubicInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutCubic:
      return E::cubicOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutCubic:
      return E::cubicInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InQuart:
      return E::quarticInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutQuart:
      return E::quarticOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutQuart:
      return E::quarticInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InQuint:
      return E::quinticInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutQuint:
      return E::quinticOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutQuint:
      return E::quinticInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InSine:
      return E::sinusoidalInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutSine:
      return E::sinusoidalOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutSine:
      return E::sinusoidalInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InExpo:
      return E::exponentialInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutExpo:
      return E::exponentialOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutExpo:
      return E::exponentialInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InCirc:
      return E::circularInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutCirc:
      return E::circularOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutCirc:
      return E::circularInOutEasing::run(t, 0.0f, 1.0f);
    // A bounce can touch its end value before t reaches 1, so reaching the value does not mean
    // that the tween is over.
    case Ease::InBounce:
      return E::bounceInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutBounce:
      return E::bounceOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutBounce:
      return E::bounceInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InElastic:
      return E::elasticInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutElastic:
      return E::elasticOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutElastic:
      return E::elasticInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InBack:
      return E::backInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutBack:
      return E::backOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutBack:
      return E::backInOutEasing::run(t, 0.0f, 1.0f);
  }
  // Reached only by a value that is not one of the enumerators, which is treated as linear.
  return t;
}

}  // namespace engine
