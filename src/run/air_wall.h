#pragma once
// The rear wall: follows 100 units behind the vehicle so it cannot drive back far, and never
// moves back itself.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace run {

class AirWall : public engine::ComponentT<AirWall> {
 public:
  static constexpr float kBehind = 100;

  engine::Ref<engine::GameObject> car;  // the object tagged "Player"

  void Update() override;
};

}  // namespace run
