#include "run/dashboard.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"

namespace run {

void Dashboard::Read(const nlohmann::json& f, engine::LoadContext& ctx) {
  ctx.Link(f.value("needle", nlohmann::json()), needle);
  MaxValue = f.value("MaxValue", MaxValue);
}

float Dashboard::NeedleAngle() const {
  if (!(MaxValue > 0)) return 0;
  // Past full scale the needle rests on the stop rather than going round.
  return std::clamp(value / MaxValue, 0.0f, 1.0f) * -180.0f;
}

void Dashboard::Update() {
  if (isStart && needle) needle->transform().SetLocalRotation(NeedleAngle());
}

}  // namespace run
