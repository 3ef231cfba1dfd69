#pragma once
// The rewarded-video button every offer panel and the reward popup share. A press asks for the
// video at the button's placement; a completed video runs the panel's success step, a skip does
// nothing, any other answer shows "Video is loading..." and the panel stays open. Presses while a
// video is on its way are ignored, so one video never pays twice.
#include <functional>
#include <memory>
#include <string>

namespace game {
class GameContext;
}

namespace menu {

class VideoButton {
 public:
  std::string placement;

  // `onSuccess` runs after a completed video; the panel decides whether it still pays.
  void Press(game::GameContext& ctx, std::function<void()> onSuccess);
  bool Waiting() const { return *waiting_; }

 private:
  // Shared with the ad's answer, which may come after the panel is gone.
  std::shared_ptr<bool> waiting_ = std::make_shared<bool>(false);
};

}  // namespace menu
