#include "run/air_wall.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace run {

void AirWall::Update() {
  // The vehicle is spawned by the run's set-up: keep looking until it is there.
  if (!car) {
    car = GetScene()->FindWithTag("Player");
    if (!car) return;
  }
  const engine::Vec3 c = car->transform().Position();
  if (transform().Position().x < c.x - kBehind) transform().SetPosition({c.x - kBehind, c.y, c.z});
}

}  // namespace run
