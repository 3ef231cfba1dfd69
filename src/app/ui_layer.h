#pragma once
// The UI, the language and the panel resources of a running game, wired into its Host:
// component types registered, the text lookup and the current language (fonts, line breaking,
// number grouping follow it), the UI drawn over the world and given the pointer first.
#include <memory>

#include "engine/ui/focus_navigator.h"
#include "engine/ui/ui_runtime.h"
#include "localization/localized_manager.h"
#include "menu/menu_services.h"
#include "menu/menu_session.h"
#include "menu/resources_manager.h"

namespace app {

class Host;

class UiLayer {
 public:
  // Registers the UI, menu and localization component types with the host's registry.
  explicit UiLayer(Host& host);
  ~UiLayer();  // takes the language lookup off the game context again
  UiLayer(const UiLayer&) = delete;
  UiLayer& operator=(const UiLayer&) = delete;

  // After the renderer has started: hook into renderer, input and frame loop, choose the
  // start-up language (or --lang NAME).
  void Attach();

  engine::ui::UiRuntime& Runtime() { return *runtime_; }
  localization::LocalizedManager& Localization() { return *localization_; }
  // The panel manager and the toast for the rules (rules::Services::forms / tips / rewards).
  menu::MenuServices& Menu() { return *menu_services_; }
  // The pad and key focus over every screen's buttons.
  engine::ui::FocusNavigator& Focus() { return *focus_; }

 private:
  void ApplyLanguage();
  Host& host_;
  std::unique_ptr<engine::ui::UiRuntime> runtime_;
  std::unique_ptr<localization::LocalizedManager> localization_;
  std::unique_ptr<menu::ResourcesManager> resources_;
  std::unique_ptr<menu::MenuServices> menu_services_;
  std::unique_ptr<engine::ui::FocusNavigator> focus_;
  int focus_overlay_ = 0;
  menu::MenuSession menu_session_;
};

}  // namespace app
