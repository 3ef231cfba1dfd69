#pragma once
// Keeps its object (a camera) over a target object, a fixed offset ahead, after every update.
// JSON: {"type": "FollowCamera", "target": "Car/Body", "offset": [x, y]}

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace sandbox {

class FollowCamera : public engine::ComponentT<FollowCamera> {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Vec2 offset{4.0f, 1.0f};

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Start() override { LateUpdate(); }
  void LateUpdate() override;
};

}  // namespace sandbox
