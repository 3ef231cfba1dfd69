#pragma once
// The one-line notice (toast) any screen can raise. Each Show makes a new copy of
// "Panel/TipsPanel" under the scene object "Canvas"; its buttons close it.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine {
class Scene;
}

namespace menu {

class TipsPanel : public engine::ComponentT<TipsPanel> {
 public:
  inline static constexpr const char* kPath = "Panel/TipsPanel";

  engine::Ref<engine::ui::Text> txt_title, txt_des;
  engine::Ref<engine::ui::Button> btn_ok, btn_close, btn_mask;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;

  // `des` is a text key, shown translated.
  static TipsPanel* Show(engine::Scene& scene, const std::string& des);
  // The texts are shown as given; `callback` runs after the OK button closes the toast.
  static TipsPanel* Show(engine::Scene& scene, const std::string& des, std::function<void()> callback);
  static TipsPanel* Show(engine::Scene& scene, const std::string& title, const std::string& des,
                         std::function<void()> callback);
  void Close();

 private:
  static TipsPanel* Create(engine::Scene& scene);
  bool closed_ = false;
};

}  // namespace menu
