#pragma once
// A needle gauge: the needle turns clockwise by half a turn at full scale. The run controller
// writes the value every frame (speed: push over 17; revs: over 8000).
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace run {

class Dashboard : public engine::ComponentT<Dashboard> {
 public:
  engine::Ref<engine::GameObject> needle;
  float value = 0;
  float MaxValue = 1;
  bool isStart = false;

  void setValue(float v, float maxv) {
    value = v;
    MaxValue = maxv;
    isStart = true;
  }
  // The needle's angle about the view axis, degrees (0 at rest, -180 at full scale).
  float NeedleAngle() const;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Update() override;
};

}  // namespace run
