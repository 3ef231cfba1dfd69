#pragma once
// The rating prompt: five stars and a submit button. It marks itself shown ("openRate" = 1) as
// soon as it starts, so it is never offered again, rated or not. Five stars thank the player and
// offer the store page; fewer stars just thank them. A copy of "Panel/RatePanel" under the scene
// object "Canvas", destroyed when it has closed.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine {
class Scene;
}

namespace menu {

class RatePanel : public engine::ComponentT<RatePanel> {
 public:
  inline static constexpr const char* kPath = "Panel/RatePanel";
  // Where five stars send the player: the game's store page, a setting of the build
  // (CRESTLINE_STORE_PAGE).
  static const char* StorePage();

  engine::Ref<engine::ui::Button> btn_submit, btn_close, btn_mask;
  engine::Ref<engine::ui::Button> btn_star1, btn_star2, btn_star3, btn_star4, btn_star5;
  std::vector<engine::Ref<engine::ui::Image>> img_stars;
  engine::Ref<engine::ui::Image> mask;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  std::string grey_star, shinny_star;  // picture paths
  int star_num = 0;

  static RatePanel* Show(engine::Scene& scene);

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Start() override;

  void SetStars(int stars);
  void Submit();
  void Hide();

 private:
  bool hiding_ = false;
};

}  // namespace menu
