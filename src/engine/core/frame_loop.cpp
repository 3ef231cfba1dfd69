#include "engine/core/frame_loop.h"

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace engine {

void FrameLoop::Frame(float real_dt) {
  time_.BeginFrame(real_dt);
  // The scene list is taken per phase: a phase may not add scenes, but stays correct if it did.
  while (time_.NextFixedStep())
    for (Scene* s : scenes_.Scenes()) s->RunFixedStep(time_.FixedDeltaTime());
  time_.EndFixedSteps();
  for (Scene* s : scenes_.Scenes()) s->RunUpdate();
  for (auto& fn : after_update_) fn();
  for (Scene* s : scenes_.Scenes()) s->RunLateUpdate();
  if (render_) render_();
  for (Scene* s : scenes_.Scenes()) s->RunEndOfFrame();
  scenes_.EndFrame();
}

}  // namespace engine
