/*
 * Runs the checks one after another on a shared ContentCheck, whose problem count alone decides
 * the result. No step's outcome is tested in between, so problems found early do not keep later
 * steps from running; a new step belongs after the table loading and before the count is read.
 */
#include "content_checks/all_checks.h"

#include "bridge/framework_content_check.h"
#include "menu/garage_art_check.h"
#include "rules/content_rules.h"
#include "run/part_ladder_check.h"
#include "run/play_scene_check.h"
#include "tables/content_check.h"

int RunContentCheck(const engine::AssetStore& content, std::ostream& out) {
  tables::ContentCheck check(content, out);
  tables::LoadCheckedTables(check);
  tables::CheckVehicleAndMapRows(check);
  rules::CheckUnlockCodes(check);
  run::CheckPlayScenes(check);
  run::CheckPartLadders(check);
  rules::CheckTaskRows(check);
  rules::CheckAchievementRows(check);
  rules::CheckSignInDays(check);
  rules::CheckChallengeOptions(check);
  QB::CheckFrameworkContent(check);
  menu::CheckGarageArt(check);
  return check.problems() == 0 ? 0 : 1;
}
