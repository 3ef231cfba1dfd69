/*
 * Joins the values of one statistics record into a single text line, in a fixed order and without
 * a line break at the end.
 */
#include "run/racing_data_log.h"

#include <sstream>

namespace run {

std::string RacingDataLogLine(const rules::RacingData& d) {
  std::ostringstream out;
  out << "fule:" << d.fuel << ",diamond:" << d.diamond << ",gold:" << d.gold << ",flip:" << d.flip
      << ",backflip:" << d.backflip << ",neckflip:" << d.neckflip << ",distance:" << d.distance << ",jump:" << d.jump
      << ",hit:" << d.hitTree << "airtime:" << d.airtime;
  return out.str();
}

}  // namespace run
