#pragma once
// The menu's side of the rules' services: forms open through the panel manager of the scene on
// screen, the one-line notice is the toast, the reward popup is GetPanel. One per host, valid
// across scene changes.
#include "framework/form_opener.h"
#include "rules/menu_hooks.h"

namespace engine {
class SceneManager;
}

namespace menu {

class MenuServices : public QB::FormOpener, public rules::TipPresenter, public rules::RewardPopup {
 public:
  explicit MenuServices(engine::SceneManager& scenes) : scenes_(scenes) {}

  // A form that is not built yet (no template) is refused with a log line.
  void ShowForm(const std::string& formName, QB::FormAction action, const QB::FormArgs& parameters) override;
  void CloseForm(const std::string& formName) override;
  void ShowTip(const std::string& text) override;
  // Without a scene on screen the reward is paid at once, unmultiplied.
  void Show(int rewardCode, int num, rules::RewardCollect collect, const std::string& adPlace, int adFactor,
            int baseFactor) override;

 private:
  engine::SceneManager& scenes_;
};

}  // namespace menu
