#pragma once
// A button that swells while pressed: to `scale` in `time` seconds with an in-out-elastic ease
// on real time (at once when `time` is not positive), back to 1 on release; `sound` plays on the
// press through the scene's sound.
#include <string>

#include "engine/core/component.h"

namespace menu {

class ClickScale : public engine::ComponentT<ClickScale> {
 public:
  float scale = 1.1f;
  float time = 0.1f;
  std::string sound;  // optional clip

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Awake() override;
  void OnDisable() override;  // a button hidden while pressed comes back at its own size

  void OnPress();
  void OnRelease();

 private:
  void ScaleTo(float to);
};

}  // namespace menu
