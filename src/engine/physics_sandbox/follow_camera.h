#pragma once
// Keeps its object (a camera) over a target object, a fixed offset ahead, after every update.
// JSON: {"type": "FollowCamera", "target": "Car/Body", "offset": [x, y]}

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class FollowCamera : public ComponentT<FollowCamera> {
 public:
  Ref<GameObject> target;
  Vec2 offset{4.0f, 1.0f};

  void Read(const nlohmann::json& fields, LoadContext& ctx) override;
  void Start() override { LateUpdate(); }
  void LateUpdate() override;
};

}  // namespace engine
