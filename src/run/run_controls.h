#pragma once
// The on-screen controls of a run: the brake and gas pedals (held: the pressed picture), the
// boost button with the number of boosts left, and the pause button. They press the same
// pedals and calls as the keyboard does (MyCarInput, GamePlay).
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace run {
class MyCarInput;
}  // namespace run

namespace run {

class RunControls : public engine::ComponentT<RunControls> {
 public:
  engine::Ref<MyCarInput> input;
  engine::Ref<engine::ui::Button> gasButton, brakeButton, boostButton, pauseButton;
  engine::Ref<engine::ui::Text> boostCountText;

  // The sprite of pedal picture p (MyCarInput::gasPicture / brakePicture).
  static const char* PedalSprite(int p);

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Start() override;
  void Update() override;

 private:
  void ShowPicture(engine::ui::Button* button, int picture, int& shown);
  int gasShown_ = -1;
  int brakeShown_ = -1;
  int boostsShown_ = -1;
};

}  // namespace run
