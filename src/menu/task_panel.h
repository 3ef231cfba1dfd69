#pragma once
// The daily tasks: three cards with today's progress; a finished task is claimed through the
// reward popup (once, or twice after a video).
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menu/pop_up_form.h"

namespace menu {

class TaskItem : public engine::ComponentT<TaskItem> {
 public:
  engine::Ref<engine::ui::Text> txt_title, txt_percent, txt_jiangli;
  engine::Ref<engine::ui::Image> img_icon, bg, a_icon, img_v;
  engine::Ref<engine::ui::Slider> progress;
  engine::Ref<engine::ui::Button> btn_get, btn_got;
  std::string over_sp;  // the background of a finished task
  int index = 0;        // slot 0..2

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
  // Redraws the card from task slot `index`.
  void Refresh();
  // The claim button: the reward popup; what it collects goes to the task claim rule
  // (rules::OnTaskAward) and the card redraws.
  void OnGet();

 private:
  std::string normal_bg_;  // the template's own background, for a running task
};

class TaskPanel : public engine::ComponentT<TaskPanel, PopUpForm> {
 public:
  std::vector<engine::Ref<TaskItem>> tasks;

  TaskPanel() { m_CurrentUIType = {UIFormPositionType::PopUp, UIFormShowType::BackChange}; }
  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void HideForm() override;

 protected:
  void OnShow(const QB::FormArgs& parameters) override;
};

}  // namespace menu
