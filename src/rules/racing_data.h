#pragma once
// The statistics of one run: filled by the run, shown by the results panel and added to the
// profile by the end-of-run update (RacingOver). All fields start at 0.
#include <cstdint>

namespace rules {

struct RacingData {
  int32_t fuel = 0;        // fuel cans collected (the fill at the start is not counted)
  int32_t diamond = 0;     // gems collected
  int32_t gold = 0;        // every coin amount earned during the run
  int32_t flip = 0;        // forward half-turns in the air
  int32_t backflip = 0;    // backward half-turns in the air
  int32_t neckflip = 0;    // stays 0; still summed by the progression update
  float distance = 0;      // metres, set once at the end of the run
  int32_t jump = 0;        // landings after a jump that earned an air-time bonus
  int32_t hitTree = 0;     // trees broken at their base
  int32_t hitTomb = 0;     // tombstones hit
  float airtime = 0;       // air-time steps of the rewarded jumps
  int32_t roadreward = 0;  // distance milestone coins
};

}  // namespace rules
