#pragma once
// The content check's step for the part ladders: four parts per vehicle, each level cell a price
// and the numbers its part kind sets on the vehicle (UpgradeCar).
#include "tables/content_check.h"

namespace run {

void CheckPartLadders(tables::ContentCheck& check);

}  // namespace run
