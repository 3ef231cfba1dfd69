#pragma once
// The two pedals: gas and brake, pressed on screen or on the keyboard (right / D gas,
// left / A brake), turned into the vehicle controller's one axis. Holding both brakes.
// The keyboard also fires the boost (space) and pauses (Esc).
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace run {
class MyCarController;
}  // namespace run

namespace run {

class MyCarInput : public engine::ComponentT<MyCarInput> {
 public:
  engine::Ref<MyCarController> carController;
  bool isGasDown = false;
  bool isBrakeDown = false;
  // Which pedal picture each button shows: 0 gas released, 1 gas pressed, 2 brake released,
  // 3 brake pressed.
  int gasPicture = 0;
  int brakePicture = 2;

  void GasDown();
  void GasUp();
  void BrakeDown();
  void BrakeUp();

  static int Axis(bool gas, bool brake) { return brake ? -1 : (gas ? 1 : 0); }

  void Update() override;

 private:
  void Apply();
  bool keyGas_ = false;
  bool keyBrake_ = false;
};

}  // namespace run
