#pragma once
// The low-fuel warning: a picture that blinks (alpha to 0 in 2 s and back, on game time) with a
// warning sound when it appears and at every turn of the blink.
#include <string>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace run {

class FuelTip : public engine::ComponentT<FuelTip> {
 public:
  std::string fuelTipAudio = "sounds/low_fuel";
  bool isShow = false;
  engine::Tween tween;
  static constexpr double kBlinkHalf = 2;

  void ShowTip();
  void HideTip();
  int SoundsPlayed() const { return sounds_; }

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void OnDisable() override;

 private:
  void Warn();
  int sounds_ = 0;
};

}  // namespace run
