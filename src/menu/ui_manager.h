#pragma once
// The panel manager of a scene: shows and closes the managed forms by name. A form's template
// is loaded from "Panel/<name>" on first use, placed under the layer node of its position type
// below the scene's UI root (tagged "UICanvas"), and then kept and reused. Back-stack forms
// (show type BackChange) stack: closing the front one re-shows the one below.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "framework/form_opener.h"
#include "menu/base_ui_form.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace menu {

class UIManager : public engine::ComponentT<UIManager>, public QB::FormOpener {
 public:
  // The live manager of `scene`; without one a scene object "UIManager" carrying a new manager
  // is made there, and its set-up runs at once.
  static UIManager* GetInstance(engine::Scene& scene);

  UIManager() = default;
  UIManager(const UIManager& o) : engine::ComponentT<UIManager>(o) {}
  void Awake() override;

  void ShowForm(const std::string& formName, QB::FormAction action, const QB::FormArgs& parameters) override;
  void CloseForm(const std::string& formName) override;

  BaseUIForm* LoadAllFormToCache(const std::string& uiformName);
  BaseUIForm* LoadForm(const std::string& uiformName);

  // Read-only views for tests and tools.
  const std::map<std::string, std::string>& AllFormPaths() const { return m_AllFormPathDic; }
  bool IsShown(const std::string& name) const { return m_CurrentShowFormDic.count(name) > 0; }
  std::size_t BackStackSize() const { return m_CurrentShowFormStack.size(); }
  BaseUIForm* BackStackTop() const;
  BaseUIForm* LoadedForm(const std::string& name) const;
  engine::GameObject* UIRoot() const { return m_UIRoot.Get(); }

 private:
  void SetUp();
  void ShowFormNormal(const std::string& name, QB::FormAction action, const QB::FormArgs& parameters);
  void ShowFormBackChange(const std::string& name, QB::FormAction action, const QB::FormArgs& parameters);
  void ShowFormHideOthers(const std::string& name);
  void CloseFormNormal(const std::string& name);
  void CloseFormBackChange();

  bool set_up_ = false;
  engine::Ref<engine::GameObject> m_UIRoot;
  engine::Ref<engine::GameObject> m_NormalFormNode, m_FixedFormNode, m_PopUpFormNode;
  std::map<std::string, std::string> m_AllFormPathDic;
  std::map<std::string, engine::Ref<BaseUIForm>> m_AllFormDic;
  std::map<std::string, engine::Ref<BaseUIForm>> m_CurrentShowFormDic;
  std::vector<engine::Ref<BaseUIForm>> m_CurrentShowFormStack;
};

}  // namespace menu
