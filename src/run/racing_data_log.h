#pragma once
// The development log line of a run's statistics record.
#include <string>

#include "rules/racing_data.h"

namespace run {

// "fule:..,diamond:..,gold:..,flip:..,backflip:..,neckflip:..,distance:..,jump:..,hit:..airtime:.."
// (the names are the log's own: hitTree prints as "hit", without a comma before airtime).
std::string RacingDataLogLine(const rules::RacingData& data);

}  // namespace run
