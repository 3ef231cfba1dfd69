#include "run/terrain.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "run/terrain_curve.h"

namespace run {

void Terrain::Start() { terrainLength = TerrainCurve::PieceLength(gameObject()); }

void Terrain::Update() {
  // The vehicle may be spawned after the first piece exists: keep looking until it is there.
  if (!car) {
    car = GetScene()->FindWithTag("Player");
    if (!car) return;
  }
  if (car->transform().Position().x - kRemoveBehind > transform().Position().x + terrainLength) Destroy(gameObject());
}

}  // namespace run
