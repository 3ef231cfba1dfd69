#pragma once
// The pattern every managed form follows, ready to derive from: on show the close and dimming
// buttons close the form through the manager, the completion action is kept, the parameters
// are read (OnShow) and the open animation plays; on hide the listeners the form added go, the
// action is dropped and the close animation plays before the form deactivates.
// Full-screen forms fade their canvas group in and out over 0.2 s instead.
#include <string>
#include <utility>
#include <vector>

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
  // Front of the back stack again. When its close is still animating (the same form was stacked
  // twice), the close is called off and the form shows again with its last arguments.
  void ReShowForm() override;

  bool IsClosing() const { return closing_; }

 protected:
  // Reads the parameters by position, fills the texts and wires the form's own buttons (through
  // Listen); called on every show.
  virtual void OnShow(const QB::FormArgs&) {}
  // Adds `callBack` to the button's clicks until the form hides. Only these listeners are taken
  // away on hide, so controls inside the form that wired their own buttons keep them.
  void Listen(engine::ui::Button* button, std::function<void()> callBack);
  // Asks the manager of this scene to close this form.
  void CloseSelf();

 private:
  void DropListeners();

  std::vector<std::pair<engine::Ref<engine::ui::Button>, std::size_t>> listeners_;
  bool closing_ = false;
  QB::FormAction shown_action_;  // the last show's arguments, for a re-show that calls off a close
  QB::FormArgs shown_parameters_;
};

}  // namespace menu
