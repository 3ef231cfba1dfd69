#pragma once
// The privacy page. The desktop has no web view, so the page is our own text, packaged with the
// game and translated (the language table's "Privacy page ..." rows), shown in a scroll view laid
// over ShowRect. A copy of "Panel/PrivacyPanel" under the scene object "Canvas", destroyed when it
// has closed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll.h"
#include "engine/ui/selectable.h"

namespace engine {
class Scene;
}

namespace menu {

class PrivacyPanel : public engine::ComponentT<PrivacyPanel> {
 public:
  inline static constexpr const char* kPath = "Panel/PrivacyPanel";

  engine::Ref<engine::ui::ScrollRect> ShowRect;  // stands where the web view would
  engine::Ref<engine::ui::Button> btn_close, btn_mask;
  engine::Ref<engine::ui::Image> mask;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;

  static PrivacyPanel* Show(engine::Scene& scene);

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Start() override;
  void OnEnable() override;  // back at the top of the page
  void Close();

 private:
  bool closing_ = false;
};

}  // namespace menu
