/*
 * Tests table rows against the limits that the progression rules depend on and reports what breaks
 * them as text. A problem does not end the pass: the loops go on to the next row, so one run can
 * list several. The functions keep no state of their own and share only the check object, which
 * loads the tables and collects the problems.
 */
#include "rules/content_rules.h"

#include <string>

#include "rules/unlock_code.h"
#include "tables/db_tool.h"

namespace rules {

namespace {

// IsPriced is tested before kind and amount are dereferenced, as a free or malformed code need not
// hold them. A price of 0 passes and a negative one is reported; a kind above the sign-in kind, as
// in "5:10", is reported too.
void CheckUnlockCode(tables::ContentCheck& check, std::string_view what, int id, const std::string& unlock) {
  const UnlockCode code = ParseUnlockCode(unlock);
  const bool ok = code.IsFree() ||
                  (code.IsPriced() && *code.kind >= kUnlockCoins && *code.kind <= kUnlockSignIn && *code.amount >= 0);
  if (!ok)
    check.Problem(std::string(what) + " " + std::to_string(id) + ": unlock '" + unlock +
                  "' is not -1 or kind:amount (kind 1 to 4)");
}

// The meaning of the amount depends on the code: for 4 it is a vehicle id, for 5 a map id,
// otherwise a quantity that is not tested here. So code 4 with amount 9 needs a vehicle row 9.
// Code 0 means no reward and passes only where zero_ok allows it.
void CheckSignInReward(tables::ContentCheck& check, int day, const char* column, int code, int amount, bool zero_ok) {
  const std::string who = "tmpl_sign_in " + std::to_string(day) + " " + column;
  if (code == 0 && zero_ok) return;
  if (code < 1 || code > 5) check.Problem(who + ": reward code " + std::to_string(code) + " is not 1 to 5");
  if (code == 4 && check.Load<tables::tmpl_carDBModel>().GetEntity(amount) == nullptr)
    check.Problem(who + ": vehicle " + std::to_string(amount) + " does not exist");
  if (code == 5 && check.Load<tables::tmpl_mapDBModel>().GetEntity(amount) == nullptr)
    check.Problem(who + ": map " + std::to_string(amount) + " does not exist");
}

}  // namespace

void CheckUnlockCodes(tables::ContentCheck& check) {
  for (const auto& car : check.Load<tables::tmpl_carDBModel>().Table)
    CheckUnlockCode(check, "tmpl_car", car.id, car.unlock);
  for (const auto& map : check.Load<tables::tmpl_mapDBModel>().Table)
    CheckUnlockCode(check, "tmpl_map", map.id, map.unlock);
}

void CheckTaskRows(tables::ContentCheck& check) {
  const auto& tasks = check.Load<tables::tmpl_taskDBModel>();
  // RandomDailyTask fills three slots with different ids, so a shorter table would leave slots
  // empty.
  if (tasks.Table.size() < 3)
    check.Problem("tmpl_task: " + std::to_string(tasks.Table.size()) + " tasks, at least 3 are drawn each day");
  check.CheckIds(tasks, "tmpl_task");
  for (const auto& t : tasks.Table) {
    // The range matches the cases of DailyTaskValue; another type would read as 0 there, whatever
    // the player does.
    if (t.type < 1 || t.type > 10)
      check.Problem("tmpl_task " + std::to_string(t.id) + ": type " + std::to_string(t.type) + " counts nothing");
    // ClaimTask adds 1 to a_type to get the reward code, so 0, 1 and 2 become coins, gems and
    // nitrogen.
    if (t.a_type < 0 || t.a_type > 2) check.Problem("tmpl_task " + std::to_string(t.id) + ": a_type must be 0, 1 or 2");
  }
}

void CheckAchievementRows(tables::ContentCheck& check) {
  const auto& achieves = check.Load<tables::tmpl_achievementsDBModel>();
  const auto& cars = check.Load<tables::tmpl_carDBModel>();
  if (achieves.Table.size() > 47)
    check.Problem("tmpl_achievements: " + std::to_string(achieves.Table.size()) + " rows, at most 47 fit the profile");
  check.CheckIds(achieves, "tmpl_achievements");
  for (const auto& a : achieves.Table) {
    const std::string who = "tmpl_achievements " + std::to_string(a.id);
    // Type 9 lies between the two ranges and is reported like any unknown type.
    const bool known = (a.type >= 1 && a.type <= 8) || (a.type >= 10 && a.type <= 13);
    if (!known) check.Problem(who + ": type " + std::to_string(a.type) + " tests no counter");
    // Only types 10 and 11 use Specify_requirements as a vehicle id, so the lookup is limited to
    // them.
    if ((a.type == 10 || a.type == 11) && cars.GetEntity(a.Specify_requirements) == nullptr)
      check.Problem(who + ": Specify_requirements " + std::to_string(a.Specify_requirements) + " is no vehicle id");
  }
}

void CheckSignInDays(tables::ContentCheck& check) {
  const auto& sign_in = check.Load<tables::tmpl_sign_inDBModel>();
  if (sign_in.Table.size() < 21)
    check.Problem("tmpl_sign_in: " + std::to_string(sign_in.Table.size()) + " days, at least 21 are needed");
  check.CheckIds(sign_in, "tmpl_sign_in");
  for (const auto& s : sign_in.Table) {
    CheckSignInReward(check, s.id, "base", s.base_type, s.base_award, false);
    // The first reward may be left out with code 0, while the base reward above must be present
    // each day.
    CheckSignInReward(check, s.id, "first", s.first_type, s.first_award, true);
  }
}

void CheckChallengeOptions(tables::ContentCheck& check) {
  const auto& challenge = check.Load<tables::tmpl_challengeDBModel>();
  const auto& awards = check.Load<tables::tmpl_change_awardDBModel>();
  const std::size_t n_maps = check.Load<tables::tmpl_mapDBModel>().Table.size();
  // DrawChallenge stores the position of the row as the map index, so a row beyond the number of
  // maps would select a map that does not exist. With 5 maps, a sixth row would give index 5, one
  // past the last index, 4.
  if (challenge.Table.size() > n_maps)
    check.Problem("tmpl_challenge: " + std::to_string(challenge.Table.size()) + " rows for " + std::to_string(n_maps) +
                  " maps");
  check.CheckIds(challenge, "tmpl_challenge");
  int options = 0;
  for (const auto& row : challenge.Table) {
    const std::string who = "tmpl_challenge " + std::to_string(row.id);
    // A row without distances offers no challenge, which is allowed as long as some other row
    // does.
    if (row.Distance.empty()) continue;
    const auto ids = tables::ContentCheck::SplitStrict(row.Distance);
    if (!ids) {
      check.Problem(who + ": Distance '" + row.Distance + "' is not colon-separated ids");
      continue;
    }
    for (double id : *ids) {
      const auto* award = awards.GetEntity(static_cast<int>(id));
      if (award == nullptr) {
        check.Problem(who + ": Distance names tmpl_change_award " + std::to_string(static_cast<int>(id)) +
                      ", which does not exist");
        continue;
      }
      // Counted once the award row is found, before its amounts are tested, so a malformed award
      // is reported by itself and does not also trigger the message about having no options.
      ++options;
      const auto amounts = tables::ContentCheck::SplitStrict(award->award);
      // DrawChallenge picks one of three reward kinds and uses it as an index into these amounts.
      if (!amounts || amounts->size() != 3)
        check.Problem("tmpl_change_award " + std::to_string(award->id) + ": award '" + award->award +
                      "' must hold three amounts");
    }
  }
  if (options == 0) check.Problem("tmpl_challenge: no challenge option at all");
}

}  // namespace rules
