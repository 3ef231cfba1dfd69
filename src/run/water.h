#pragma once
// A pool on the course, a trigger: what wades through it is slowed by a drag in proportion to
// its speed and mass, so a vehicle crossing at speed keeps going and a slow one crawls.
#include "engine/core/component.h"

namespace run {

class Water : public engine::ComponentT<Water> {
 public:
  float drag = 1.0f;  // per second: the share of its speed a body loses each second in the water

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
};

}  // namespace run
