/*
 * Starts a rewarded video and ignores further presses until the last callback clears the flag it
 * shares with the button.
 */
#include "menu/video_button.h"

#include "rules/reward_video.h"

namespace menu {

void VideoButton::Press(game::GameContext& ctx, std::function<void()> onSuccess) {
  if (*waiting_) return;
  *waiting_ = true;
  std::shared_ptr<bool> waiting = waiting_;
  rules::PlayRewardVideo(ctx, placement, std::move(onSuccess), [waiting] { *waiting = false; });
}

}  // namespace menu
