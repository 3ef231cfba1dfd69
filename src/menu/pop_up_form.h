#pragma once
// The pattern every managed form follows, ready to derive from: on show the close and dimming
// buttons close the form through the manager, the completion action is kept, the parameters
// are read (OnShow) and the open animation plays; on hide every button's listeners go, the
// action is dropped and the close animation plays before the form deactivates.
// Full-screen forms fade their canvas group in and out over 0.2 s instead.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menu/base_ui_form.h"

namespace menu {

class PopUpForm : public BaseUIForm {
 public:
  engine::Ref<engine::ui::Image> mask;               // dimming picture
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;  // the content
  engine::Ref<engine::ui::Button> btn_close, btn_mask;
  std::string formName;     // the form's name in the manager's table
  bool fullScreen = false;  // fade instead of the pop-up animation
  QB::FormAction Callback;

  // Reads mask, canvasGroup, btn_close (or btn_Close), btn_mask (or btn_Mask), formName, fullScreen.
  void ReadPattern(const nlohmann::json& fields, engine::LoadContext& ctx);

  void ShowForm() override { ShowForm(nullptr, {}); }
  void ShowForm(QB::FormAction action, const QB::FormArgs& parameters) override;
  void HideForm() override;

 protected:
  // Reads the parameters by position and fills the texts; called on every show.
  virtual void OnShow(const QB::FormArgs&) {}
  // Asks the manager of this scene to close this form.
  void CloseSelf();
};

}  // namespace menu
