#pragma once
// On every course piece: removes the piece (with its items) once the vehicle is more than
// 150 units past its end.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace run {

class Terrain : public engine::ComponentT<Terrain> {
 public:
  static constexpr float kRemoveBehind = 150.0f;

  engine::Ref<engine::GameObject> car;  // the object tagged "Player"
  float terrainLength = 0;

  void Start() override;
  void Update() override;
};

}  // namespace run
