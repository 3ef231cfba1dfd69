#pragma once
// The records a launch carries between its scenes: the run just driven (for its replay and its
// ghost code), the replay the next play scene shows instead of being driven, and a pasted ghost
// to race. The host owns one and hangs it on the game context (GameContext::replay).
#include <optional>
#include <string>

#include "replay/run_record.h"

namespace replay {

struct ReplaySession {
  std::optional<RunRecord> lastRun;
  std::optional<RunRecord> watchNext;  // taken by the next play scene
  std::optional<RunRecord> raceNext;   // a pasted ghost, raced on its map with its vehicle
  std::string recordFile;              // --record FILE: each finished run's record goes there
};

}  // namespace replay
