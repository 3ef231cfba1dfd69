#pragma once
// The simulated player's runs: real headless runs of the game's play scenes on the game's own
// host, with the profile of the caller's game context kept in memory, pedals pressed by an
// autopilot, cut off after a time limit.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "economy/simulated_player.h"

namespace game {
class GameContext;
}

namespace economy {

struct DriverSettings {
  std::vector<std::filesystem::path> contentRoots;
  std::string autopilot = "balance";
  double limitSeconds = 600;  // a run still going after ten minutes ends there
  std::uint64_t seed = 1;     // run n uses seed + n
};

// A driver whose runs go through the game's headless run on `ctx` (which must outlive it); a run
// that cannot start stops the process with a message (the content is broken, nothing later would
// mean anything). After each run the context has its tables and rules' services back as before.
RunDriver HeadlessDriver(game::GameContext& ctx, DriverSettings settings);

}  // namespace economy
