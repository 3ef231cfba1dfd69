#pragma once
// The menu's side of the rules' services: forms open through the panel manager of the scene on
// screen, the one-line notice is the toast. One per host, valid across scene changes.
#include "framework/form_opener.h"
#include "rules/menu_hooks.h"

namespace engine {
class SceneManager;
}

namespace menu {

class MenuServices : public QB::FormOpener, public rules::TipPresenter {
 public:
  explicit MenuServices(engine::SceneManager& scenes) : scenes_(scenes) {}

  // A form that is not built yet (no template) is refused with a log line.
  void ShowForm(const std::string& formName, QB::FormAction action, const QB::FormArgs& parameters) override;
  void CloseForm(const std::string& formName) override;
  void ShowTip(const std::string& text) override;

 private:
  engine::SceneManager& scenes_;
};

}  // namespace menu
