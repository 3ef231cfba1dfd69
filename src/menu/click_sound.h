#pragma once
// A button that plays `sound` when pressed, through the scene's sound (silent with effects off).
#include <string>

#include "engine/core/component.h"

namespace menu {

class ClickSound : public engine::ComponentT<ClickSound> {
 public:
  std::string sound = "sounds/click";

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
};

}  // namespace menu
