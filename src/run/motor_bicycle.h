#pragma once
// The two-wheeler's adjustable pieces: up to three fork pieces carrying the front wheel, held at
// their end by a fixed joint on `dot`, and a seat back behind the rider.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace run {

class MotorBicycle : public engine::ComponentT<MotorBicycle> {
 public:
  engine::Ref<engine::GameObject> fork1, fork2, fork3;
  engine::Ref<engine::GameObject> wheel;
  engine::Ref<engine::GameObject> dot;
  float forkLength = 5;
  float seatbackLength = 1;
  float segment = 12;
  int count = 1;

  // Fork pieces: count from the length, the first `count` active, scaled and weighted.
  void SetLength(float mass, float gravity, float fl);
  // Seat back grows upwards from its base.
  void SetSeatback(float sl);

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
};

}  // namespace run
