#pragma once
// A breakable frame part of a vehicle (roof, bumper, spoiler...). Its strength is set by the
// roll cage part at assembly; wearing down and falling off are handled with the run's hazards.
#include "engine/core/component.h"

class StickCollision : public engine::ComponentT<StickCollision> {
 public:
  float health = 3;
  bool isCollision = false;
  bool isFall = false;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};
