#pragma once
// A row of level pips: one per level of a part, drawn locked, bought, fitted-or-below and the
// fitted one.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace menu {

class MySlider : public engine::ComponentT<MySlider> {
 public:
  std::string lock_icon, disable_icon, enable_icon, active_icon;  // sprite references
  engine::Ref<engine::GameObject> img_obj;                        // hidden pip template
  std::vector<engine::Ref<engine::ui::Image>> objs;               // pips made so far

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  // `mmax` pips; the first `max` bought-looking, 0..`enable` fitted-or-below, `curr` the fitted one.
  void Show(int mmax, int max, int enable, int curr);
};

}  // namespace menu
