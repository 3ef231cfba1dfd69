#include "menu/register_menu.h"

#include "engine/core/component_registry.h"
#include "menu/tips_panel.h"
#include "menu/ui_manager.h"

namespace menu {
void RegisterMenuComponents(engine::ComponentRegistry& r) {
  r.Register<TipsPanel>("TipsPanel");
  r.Register<UIManager>("UIManager");
}
}  // namespace menu
