#include "engine/core/frame_loop.h"

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace engine {

void FrameLoop::Frame(float real_dt) {
  time_.BeginFrame(real_dt);
  // The scene list is taken per phase: a phase may not add scenes, but stays correct if it did.
  auto logic = [this](bool shown) {
    while (time_.NextFixedStep())
      for (Scene* s : scenes_.Scenes()) s->RunFixedStep(time_.FixedDeltaTime());
    time_.EndFixedSteps();
    for (Scene* s : scenes_.Scenes()) s->RunUpdate();
    // The services after the update (tweens, pointer and focus, layout) run once per shown frame.
    if (shown)
      for (auto& fn : after_update_) fn();
    for (Scene* s : scenes_.Scenes()) s->RunLateUpdate();
  };
  logic(true);
  // A frame clock may run more logic frames in this one (a replay playing fast); each ends as
  // a frame does, so what it destroyed is gone before the next.
  while (time_.HasNextLogicFrame()) {
    for (Scene* s : scenes_.Scenes()) s->RunEndOfFrame();
    time_.BeginLogicFrame();
    logic(false);
  }
  if (render_) render_();
  for (Scene* s : scenes_.Scenes()) s->RunEndOfFrame();
  scenes_.EndFrame();
}

}  // namespace engine
