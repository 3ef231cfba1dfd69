#pragma once
// How far a vehicle goes on a map on a plain autopilot, with its parts at the base level and at
// their top: a base vehicle should run dry within ten minutes, a fully upgraded one go clearly
// further.
#include <functional>
#include <string>
#include <vector>

#include "economy/simulated_player.h"

namespace game {
class GameContext;
}

namespace economy {

struct FuelCheckRow {
  int car = 0;
  int map = 0;
  RunOutcome base;
  RunOutcome top;
  double Ratio() const;
  // The base run ended by fuel and the top one went at least `minRatio` times as far.
  bool Holds(double minRatio) const;
};

// Runs every pair of `cars` x `maps` twice on a fresh profile: base levels, then every part at its
// top level.
std::vector<FuelCheckRow> RunFuelCheck(game::GameContext& ctx, const std::vector<int>& cars,
                                       const std::vector<int>& maps, const RunDriver& driver);
std::string FuelCheckTable(game::GameContext& ctx, const std::vector<FuelCheckRow>& rows, double minRatio);

}  // namespace economy
