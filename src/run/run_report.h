#pragma once
// The profile's totals after a run, as the run report shows them next to the run's own record:
// balances, the best distances of the map (and of the vehicle on it) and today's statistics.
#include <nlohmann/json_fwd.hpp>

namespace game {
class GameContext;
}

namespace run {

// `map` and `car` are indices; the map is the challenge's in a challenge run.
nlohmann::json ProfileTotals(game::GameContext& ctx, int map, int car);

}  // namespace run
