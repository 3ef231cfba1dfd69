/*
 * Admits a ghost only if its car and map exist and are unlocked; the first failed check supplies
 * the refusal text.
 */
#include "replay/ghost_admission.h"

#include "game/game_context.h"
#include "rules/ownership.h"
#include "tables/db_tool.h"

namespace replay {

GhostAdmission AdmitGhost(game::GameContext& ctx, const RunRecord& record) {
  // Table ids are one above the record's indexes: car 0 is entity 1.
  if (!DBTool::get_db_cars(ctx.tables).GetEntity(record.car + 1) ||
      !DBTool::get_db_maps(ctx.tables).GetEntity(record.map + 1))
    return {false, "This ghost is for a map or vehicle this game does not have."};
  if (!rules::IsCarUnLock(ctx, record.car)) return {false, "You do not own this ghost's vehicle yet."};
  if (!rules::IsMapUnLock(ctx, record.map)) return {false, "You have not unlocked this ghost's map yet."};
  return {true, {}};
}

}  // namespace replay
