/*
 * Gives forms their default show and hide behaviour, which is switching the form's object active
 * or inactive, and helpers that wire buttons and toggles by path. The ShowForm with arguments ends
 * in the plain virtual one, so a form that overrides just the plain one is still reached.
 */
#include "menu/base_ui_form.h"

#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"

namespace menu {

void BaseUIForm::ShowForm() { gameObject().SetActive(true); }
void BaseUIForm::ShowForm(QB::FormAction, const QB::FormArgs&) { ShowForm(); }
void BaseUIForm::HideForm() { gameObject().SetActive(false); }
void BaseUIForm::ReShowForm() { gameObject().SetActive(true); }
void BaseUIForm::FreezeForm() { gameObject().SetActive(true); }

engine::ui::Button* BaseUIForm::AddButtonListener(std::string_view path, std::function<void()> callBack,
                                                  bool isAutoAdd) {
  engine::GameObject* node = gameObject().FindChild(path);
  // An unknown path drops the callback and gives nullptr.
  if (!node) return nullptr;
  auto* button = node->GetComponent<engine::ui::Button>();
  if (!button && isAutoAdd) {
    button = &node->AddComponent<engine::ui::Button>();
    button->transition = engine::ui::Transition::None;
  }
  // Listeners add up: a second call for the same path makes one click run both callbacks.
  if (button && callBack) button->onClick.AddListener(std::move(callBack));
  return button;
}

engine::ui::Toggle* BaseUIForm::AddToggleListener(std::string_view path, std::function<void(bool)> callBack,
                                                  bool isAutoAdd) {
  engine::GameObject* node = gameObject().FindChild(path);
  if (!node) return nullptr;
  auto* toggle = node->GetComponent<engine::ui::Toggle>();
  // As with buttons, a missing toggle without isAutoAdd yields nullptr and no listener.
  if (!toggle && isAutoAdd) {
    toggle = &node->AddComponent<engine::ui::Toggle>();
    toggle->transition = engine::ui::Transition::None;
  }
  if (toggle && callBack) toggle->onValueChanged.AddListener(std::move(callBack));
  return toggle;
}

}  // namespace menu
