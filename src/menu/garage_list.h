#pragma once
// What the vehicle list and the map list share: a row of snapping pages with arrow buttons, the
// actions GameUI binds, and the page on show as scripts see it (its fields, the arrows).
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/scroll.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_script.h"

namespace game {
class GameContext;
}

namespace menu {

class GarageList : public engine::Component, public engine::ui::ScriptPanel {
 public:
  engine::Ref<engine::ui::PageList> scroll;
  engine::Ref<engine::ui::Button> btn_pre, btn_next;  // the arrows
  std::function<void(int)> NextPanel;                 // switch to a tab (bound by GameUI)
  std::function<void()> SetMiniIcon;                  // redraw the chosen entry's picture (bound by GameUI)

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
  void LateUpdate() override;

  void MovePre();
  void MoveNext();

  bool OpenDone() const override;
  engine::GameObject* FieldObject(std::string_view field) const override;

 protected:
  virtual void OnPageSelected(int page) = 0;
  // Scrolls to the page of `entry` (0-based index) in `order`, when it is on the list.
  void ScrollTo(const std::vector<int>& order, int entry);
  // When `selected` is not owned, back to the last page whose entry is.
  void MoveToLastOwned(const std::vector<int>& order, int selected, bool (*owned)(game::GameContext&, int));

 private:
  int frames_ = 0;  // the page is centred again once the list has been laid out
};

}  // namespace menu
