#pragma once
// Whether the player may race a decoded ghost: only on a map and with a vehicle they own, so a
// pasted code never opens anything that has not been earned.
#include <string_view>

#include "replay/run_record.h"

namespace game {
class GameContext;
}

namespace replay {

struct GhostAdmission {
  bool ok = false;
  std::string_view textKey;  // the player's text for a refusal (a Language key)
};

GhostAdmission AdmitGhost(game::GameContext& ctx, const RunRecord& record);

}  // namespace replay
