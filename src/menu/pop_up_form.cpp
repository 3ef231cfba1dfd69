/*
 * Runs the show and hide cycle shared by the managed forms. ShowForm wires the closing buttons,
 * keeps its arguments, lets the derived form fill itself in OnShow and starts the opening
 * animation; HideForm undoes the wiring and deactivates the object once the closing animation
 * ends. Between those two moments closing_ is true, which is how ReShowForm knows it has a close
 * to call off.
 */
#include "menu/pop_up_form.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/ui/ui_tween.h"
#include "menu/ani_handle.h"
#include "menu/ui_manager.h"

namespace menu {

void PopUpForm::ReadPattern(const nlohmann::json& f, engine::LoadContext& ctx) {
  // The first key wins when both are present; with neither, the reference stays as it was.
  auto link = [&](const char* a, const char* b, auto& ref) {
    if (f.contains(a))
      ctx.Link(f[a], ref);
    else if (b && f.contains(b))
      ctx.Link(f[b], ref);
  };
  link("mask", "Mask", mask);
  link("canvasGroup", "Canvasgroup", canvasGroup);
  link("btn_close", "btn_Close", btn_close);
  link("btn_mask", "btn_Mask", btn_mask);
  if (auto it = f.find("formName"); it != f.end() && it->is_string()) formName = it->get<std::string>();
  if (auto it = f.find("fullScreen"); it != f.end() && it->is_boolean()) fullScreen = it->get<bool>();
}

void PopUpForm::CloseSelf() {
  if (engine::Scene* scene = GetScene()) UIManager::GetInstance(*scene)->CloseForm(formName);
}

void PopUpForm::Listen(engine::ui::Button* button, std::function<void()> callBack) {
  if (!button || !callBack) return;
  // The id is kept beside its button because removal needs both.
  listeners_.emplace_back(button, button->onClick.AddListener(std::move(callBack)));
}

void PopUpForm::DropListeners() {
  for (auto& [button, id] : listeners_)
    if (button) button->onClick.RemoveListener(id);
  listeners_.clear();
}

void PopUpForm::ShowForm(QB::FormAction action, const QB::FormArgs& parameters) {
  BaseUIForm::ShowForm();
  closing_ = false;
  // A form shown again while shown (stacked twice) wires its buttons once, not twice.
  DropListeners();
  for (engine::ui::Button* b : {btn_close.Get(), btn_mask.Get()}) Listen(b, [this] { CloseSelf(); });
  // Both arguments are copied before action is moved into Callback, so ReShowForm can pass them
  // again after HideForm has cleared Callback.
  shown_action_ = action;
  shown_parameters_ = parameters;
  Callback = std::move(action);
  OnShow(parameters);
  if (fullScreen) {
    if (engine::ui::CanvasGroup* g = canvasGroup.Get()) {
      auto& tw = engine::ui::UiTweener::On(g->gameObject());
      // Also stops a fade-out still running, whose end would deactivate the form just shown.
      tw.KillAll();
      engine::Ref<engine::ui::CanvasGroup> group(g);
      tw.Add(0.2f, engine::ui::EaseLinear, [group](float t) {
        if (group) group->alpha = t;
      });
    }
    return;
  }
  AniHandle::PlayOpen(mask.Get(), canvasGroup.Get());
}

void PopUpForm::ReShowForm() {
  if (!closing_) return BaseUIForm::ReShowForm();
  // Showing again replaces the close animation (and its deactivation) with the open one.
  ShowForm(shown_action_, shown_parameters_);
}

void PopUpForm::HideForm() {
  DropListeners();
  Callback = nullptr;
  closing_ = true;
  // The animation may outlive the form, so its ending works through Refs and tests each one.
  engine::Ref<engine::GameObject> self(&gameObject());
  engine::Ref<PopUpForm> form(this);
  auto deactivate = [self, form] {
    if (form) form->closing_ = false;
    if (self) self->SetActive(false);
  };
  if (fullScreen) {
    engine::ui::CanvasGroup* g = canvasGroup.Get();
    // Without a canvas group there is nothing to fade, so the form deactivates at once.
    if (!g) return deactivate();
    auto& tw = engine::ui::UiTweener::On(g->gameObject());
    tw.KillAll();
    engine::Ref<engine::ui::CanvasGroup> group(g);
    // Fading starts from the present alpha, so a form closed halfway through opening does not
    // jump. From 0.5, a progress of 0.5 gives 0.25.
    const float from = g->alpha;
    tw.Add(
        0.2f, engine::ui::EaseLinear,
        [group, from](float t) {
          if (group) group->alpha = from * (1 - t);
        },
        deactivate);
    return;
  }
  AniHandle::PlayClose(mask.Get(), canvasGroup.Get(), deactivate);
}

}  // namespace menu
