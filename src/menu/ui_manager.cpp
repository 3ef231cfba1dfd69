/*
 * Opens and closes a scene's panels by name and keeps the loaded copies for reuse. SetUp has to
 * run first: it finds the layer nodes and fills the table of paths that LoadForm reads. ShowForm
 * loads the form if needed and branches on its show type: Normal and HideOthers forms are recorded
 * in a map of shown forms, BackChange forms on a stack. CloseForm branches the same way and hides
 * the form, which stays in the cache.
 */
#include "menu/ui_manager.h"

#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "menu/resources_manager.h"

namespace menu {

UIManager* UIManager::GetInstance(engine::Scene& scene) {
  // A manager waiting to be destroyed is passed over, so a new one can be made while the old one
  // is still in the scene.
  for (UIManager* m : scene.FindObjectsOfType<UIManager>(true))
    if (!m->IsDestroyPending()) return m;
  engine::GameObject& o = scene.CreateGameObject("UIManager");
  auto& manager = o.AddComponent<UIManager>();
  manager.SetUp();  // at once, even if the scene has not woken the component yet
  return &manager;
}

void UIManager::Awake() { SetUp(); }

void UIManager::SetUp() {
  // GetInstance and Awake both lead here. A second run would clear the records of forms already
  // loaded or shown.
  if (set_up_) return;
  set_up_ = true;
  m_AllFormDic.clear();
  m_CurrentShowFormDic.clear();
  m_CurrentShowFormStack.clear();
  if (engine::Scene* scene = GetScene()) {
    // Without a tagged root the nodes stay empty and LoadForm refuses every form. The search is
    // not repeated, as set_up_ is already true.
    if (engine::GameObject* root = scene->FindWithTag("UICanvas")) {
      m_UIRoot = root;
      m_NormalFormNode = root->FindChild("NormalFormNode");
      m_FixedFormNode = root->FindChild("FixedFormNode");
      m_PopUpFormNode = root->FindChild("PopUpFormNode");
    }
  }
  // A form must be listed here to be opened by name: SignInPanel maps to Panel/SignInPanel, and an
  // unlisted name makes ShowForm return without effect.
  static constexpr const char* kForms[] = {"AchievePanel",   "AdPanel2",    "AdPanel3",    "AdPanel4",
                                           "ChallengePanel", "CostPanel",   "GaoFenPanel", "GaoFenPanel2",
                                           "SettingPanel",   "SignInPanel", "TaskPanel",   "UpgradePanel"};
  for (const char* name : kForms) m_AllFormPathDic.emplace(name, std::string("Panel/") + name);
  m_AllFormPathDic.emplace("ControlsPanel", "Panel/ControlsPanel");
}

BaseUIForm* UIManager::LoadedForm(const std::string& name) const {
  // A cached form that has since been destroyed counts as not loaded, so the next request loads a
  // new copy over the old entry.
  auto it = m_AllFormDic.find(name);
  return it == m_AllFormDic.end() ? nullptr : it->second.Get();
}

BaseUIForm* UIManager::BackStackTop() const {
  return m_CurrentShowFormStack.empty() ? nullptr : m_CurrentShowFormStack.back().Get();
}

BaseUIForm* UIManager::LoadAllFormToCache(const std::string& uiformName) {
  if (BaseUIForm* f = LoadedForm(uiformName)) return f;
  return LoadForm(uiformName);
}

BaseUIForm* UIManager::LoadForm(const std::string& uiformName) {
  auto path = m_AllFormPathDic.find(uiformName);
  if (path == m_AllFormPathDic.end() || path->second.empty()) return nullptr;
  ResourcesManager* resources = ResourcesOf(services());
  engine::Scene* scene = GetScene();
  if (!resources || !scene) return nullptr;
  engine::GameObject* copy = resources->LoadAsset(*scene, path->second, true);
  if (!copy) return nullptr;
  if (!m_UIRoot) {
    scene->Destroy(*copy);  // nowhere to put it
    return nullptr;
  }
  auto* form = copy->GetComponent<BaseUIForm>();
  if (!form) {
    scene->Destroy(*copy);  // not a form: not kept, and not left on screen either
    return nullptr;
  }
  engine::GameObject* node = nullptr;
  switch (form->CurrentUIType().PositionType) {
    case UIFormPositionType::Normal:
      node = m_NormalFormNode.Get();
      break;
    case UIFormPositionType::Fixed:
      node = m_FixedFormNode.Get();
      break;
    case UIFormPositionType::PopUp:
      node = m_PopUpFormNode.Get();
      break;
  }
  // If the layer node is missing, the form stays where LoadAsset put it.
  if (node) copy->SetParent(node, false);
  // Loading alone does not show a form; it stays inactive until one of the show methods calls its
  // ShowForm.
  copy->SetActive(false);
  m_AllFormDic[uiformName] = form;
  return form;
}

void UIManager::ShowForm(const std::string& formName, QB::FormAction action, const QB::FormArgs& parameters) {
  if (formName.empty()) return;
  BaseUIForm* form = LoadAllFormToCache(formName);
  if (!form) return;
  switch (form->CurrentUIType().ShowType) {
    case UIFormShowType::Normal:
      ShowFormNormal(formName, std::move(action), parameters);
      break;
    case UIFormShowType::BackChange:
      ShowFormBackChange(formName, std::move(action), parameters);
      break;
    case UIFormShowType::HideOthers:
      ShowFormHideOthers(formName);
      break;
  }
}

void UIManager::ShowFormNormal(const std::string& name, QB::FormAction action, const QB::FormArgs& parameters) {
  if (m_CurrentShowFormDic.count(name)) return;  // already shown: the new arguments are not applied
  BaseUIForm* form = LoadedForm(name);
  if (!form) return;
  // Recorded before ShowForm runs, so a nested request for the same form stops at the check above.
  m_CurrentShowFormDic[name] = form;
  form->ShowForm(std::move(action), parameters);
}

void UIManager::ShowFormBackChange(const std::string& name, QB::FormAction action, const QB::FormArgs& parameters) {
  // With A on top, showing B freezes A, shows B and leaves the stack as A, B. Closing then pops
  // and hides B and re-shows A.
  if (BaseUIForm* top = BackStackTop()) top->FreezeForm();
  BaseUIForm* form = LoadedForm(name);
  if (!form) {
    spdlog::error("form is null:{}", name);
    return;
  }
  form->ShowForm(std::move(action), parameters);
  // The last sibling is drawn over the others under the same node, so the newest form comes to the
  // front.
  form->gameObject().SetAsLastSibling();
  // Not searched: showing a form already on the stack pushes it again.
  m_CurrentShowFormStack.emplace_back(form);
}

void UIManager::ShowFormHideOthers(const std::string& name) {
  if (m_CurrentShowFormDic.count(name)) return;
  // The hidden forms leave the shown set, so that showing them again later works.
  for (auto& [other, f] : m_CurrentShowFormDic) {
    // Only forms in the shown map are hidden; those on the back stack are left alone. A form's
    // HideForm must not add to or erase from this map, because the loop is still walking it.
    if (BaseUIForm* shown = f.Get()) shown->HideForm();
  }
  m_CurrentShowFormDic.clear();
  BaseUIForm* form = LoadedForm(name);
  if (!form) return;
  m_CurrentShowFormDic[name] = form;
  form->ShowForm();
}

void UIManager::CloseForm(const std::string& formName) {
  if (formName.empty()) return;
  BaseUIForm* form = LoadedForm(formName);
  if (!form) return;
  // The type comes from the loaded form, so closing a form that was not loaded does nothing.
  switch (form->CurrentUIType().ShowType) {
    case UIFormShowType::Normal:
      CloseFormNormal(formName);
      break;
    case UIFormShowType::BackChange:
      CloseFormBackChange();
      break;
    case UIFormShowType::HideOthers:
      // A HideOthers form is closed like a Normal one; the forms it hid stay hidden.
      CloseFormNormal(formName);
      break;
  }
}

void UIManager::CloseFormNormal(const std::string& name) {
  auto it = m_CurrentShowFormDic.find(name);
  if (it == m_CurrentShowFormDic.end()) return;
  BaseUIForm* form = it->second.Get();
  // The pointer is taken out before the erase destroys its entry, and the erase comes before
  // HideForm so that a nested close of the same name finds nothing.
  m_CurrentShowFormDic.erase(it);
  if (form) form->HideForm();
}

void UIManager::CloseFormBackChange() {
  // Acts on the stack, whichever back-stack form was named.
  if (m_CurrentShowFormStack.empty()) return;
  BaseUIForm* top = m_CurrentShowFormStack.back().Get();
  // Popped before hiding, so that BackStackTop below gives the form underneath. An entry whose
  // form is gone is still removed.
  m_CurrentShowFormStack.pop_back();
  if (top) top->HideForm();
  if (BaseUIForm* below = BackStackTop()) below->ReShowForm();
}

}  // namespace menu
