/*
 * Checks the parts table before its numbers are used on a vehicle. CheckPartLadders tests the
 * table's size and ids, then each part's kind, and passes parts with a valid kind to
 * CheckPartLevels, which tests every level cell. Faults are reported through ContentCheck::Problem
 * and the loops carry on, so one pass can report several.
 */
#include "run/part_ladder_check.h"

#include <string>

#include "run/upgrade_car.h"
#include "tables/db_tool.h"

namespace run {

namespace {

// How many numbers after the price UpgradeCar::ApplyPart reads for each part kind.
int ParamsNeeded(int kind) {
  using Kind = UpgradeCar::PartKind;
  // These counts must follow what UpgradeCar::ApplyPart reads: a kind that starts to read more
  // numbers needs its own case, or short cells will pass as complete.
  switch (static_cast<Kind>(kind)) {
    case Kind::Engine:
    case Kind::Suspension:
    case Kind::Weight:
      return 2;
    case Kind::BikeFrame:
      return 8;
    default:
      return 1;
  }
}

void CheckPartLevels(tables::ContentCheck& check, const tables::tmpl_partsEntity& part, int kind) {
  const std::string who = "tmpl_parts " + std::to_string(part.id);
  const int levels = DBTool::GetMaxPartLevel(part);
  for (int k = 0; k < levels; ++k) {
    const std::string cell = DBTool::GetPartlevel(part, k);
    const auto nums = tables::ContentCheck::SplitStrict(cell);
    const std::string where = who + " level" + std::to_string(k + 1);
    if (!nums) {
      check.Problem(where + ": '" + cell + "' is not colon-separated numbers");
      continue;
    }
    // The extra 1 is the price, so a BikeFrame cell needs at least 9 numbers. Longer cells are
    // accepted.
    if (static_cast<int>(nums->size()) < ParamsNeeded(kind) + 1)
      check.Problem(where + ": part kind " + std::to_string(kind) + " needs a price and " +
                    std::to_string(ParamsNeeded(kind)) + " numbers");
    // Level 1 (k = 0) is exempt, so its price may be 0.
    if (k > 0 && (*nums)[0] <= 0) check.Problem(where + ": a level within the ladder needs a price above 0");
  }
}

}  // namespace

void CheckPartLadders(tables::ContentCheck& check) {
  const auto& parts = check.Load<tables::tmpl_partsDBModel>();
  const std::size_t n_cars = check.Load<tables::tmpl_carDBModel>().Table.size();
  // Only the total is compared: 10 vehicles need 40 parts. How the parts are shared out among
  // vehicles is not tested here.
  if (parts.Table.size() != n_cars * 4)
    check.Problem("tmpl_parts: " + std::to_string(parts.Table.size()) + " parts for " + std::to_string(n_cars) +
                  " vehicles, there must be four per vehicle");
  check.CheckIds(parts, "tmpl_parts");
  for (const auto& part : parts.Table) {
    const auto type = tables::ContentCheck::SplitStrict(part.Type);
    // The cell must hold exactly one whole number. The size is tested before the value is read,
    // and the range before the cast; 2.5 fails because the cast gives 2.
    if (!type || type->size() != 1 || (*type)[0] < static_cast<int>(UpgradeCar::PartKind::Fuel) ||
        (*type)[0] > static_cast<int>(UpgradeCar::PartKind::BikeFrame) || (*type)[0] != static_cast<int>((*type)[0])) {
      check.Problem("tmpl_parts " + std::to_string(part.id) + ": Type '" + part.Type + "' is not a part kind 1 to 14");
      continue;
    }
    CheckPartLevels(check, part, static_cast<int>((*type)[0]));
  }
}

}  // namespace run
