#pragma once
// The boost button: fires a boost (the run's one cooldown, shared with the Space key), shows the
// count left and the cooldown as a radial picture, punches on each boost, and opens the boost
// offer when there is none left.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {

class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace run {

class NitrogenUI : public engine::ComponentT<NitrogenUI> {
 public:
  engine::Ref<engine::ui::Button> nitrogen;  // the child "btn_Nit"
  engine::Ref<engine::ui::Image> cd;         // the cooldown picture, radial fill
  engine::Ref<engine::ui::Text> number;      // boosts left

  // The button's press.
  void Fire();
  // Shows the profile's boost count.
  void ChangN2Num();
  // A boost was granted: it is credited at once, then the button grows and shrinks twice.
  void ShowGetAni();

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  float shownCooldown_ = 0;
  int shownCount_ = -1;
};

}  // namespace run
