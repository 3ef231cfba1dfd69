#pragma once
// The content check's step for the framework: the configuration file reads without error or
// unknown keys, and the framework root and the simulated ad views are there.
#include "tables/content_check.h"

namespace QB {

void CheckFrameworkContent(tables::ContentCheck& check);

}  // namespace QB
