#pragma once
// Base of every form the panel manager shows. A concrete form sets its UIType when its object
// is created (in its constructor or Awake), before the manager reads it.
#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "framework/form_opener.h"
#include "menu/ui_types.h"

namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

namespace menu {

class BaseUIForm : public engine::Component {
 public:
  const UIType& CurrentUIType() const { return m_CurrentUIType; }
  UIType& CurrentUIType() { return m_CurrentUIType; }
  void SetCurrentUIType(UIType t) { m_CurrentUIType = t; }

  // Activates the form's object.
  virtual void ShowForm();
  // Forms that take arguments override this; the base only shows the form.
  virtual void ShowForm(QB::FormAction action, const QB::FormArgs& parameters);
  // Deactivates the form's object.
  virtual void HideForm();
  // The form is the front of the back stack again.
  virtual void ReShowForm();
  // Another back-stack form opens over this one; it stays visible underneath.
  virtual void FreezeForm();

  // The button of the node at `path` below the form's root, adding one without a visual
  // transition when it has none and `isAutoAdd` is set; `callBack` joins its click listeners.
  engine::ui::Button* AddButtonListener(std::string_view path, std::function<void()> callBack, bool isAutoAdd = false);
  // The same for a toggle; `callBack` receives the new on/off value.
  engine::ui::Toggle* AddToggleListener(std::string_view path, std::function<void(bool)> callBack,
                                        bool isAutoAdd = false);

 protected:
  UIType m_CurrentUIType;
};

}  // namespace menu
