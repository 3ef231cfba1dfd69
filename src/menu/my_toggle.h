#pragma once
// A switch drawn by two pictures: `target` shows `on_sprite` or `off_sprite` after the toggle on
// the same object, whenever it becomes active and at each later change.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace menu {

class MyToggle : public engine::ComponentT<MyToggle> {
 public:
  std::string on_sprite, off_sprite;      // picture paths
  engine::Ref<engine::ui::Image> target;  // the picture on the toggle's own object when not set

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
  void OnEnable() override;
  void Show(bool on);
};

}  // namespace menu
