/*
 * Collects content problems as printed lines and a running count, and holds the checks on the
 * tables' general shape. Failures reported by the table registry and findings of the checks both
 * go through Problem, so the count covers the two alike.
 */
#include "tables/content_check.h"

#include <cstdlib>

#include "tables/db_tool.h"

namespace tables {

ContentCheck::ContentCheck(const engine::AssetStore& content, std::ostream& out) : content_(content), out_(out) {
  registry_.SetContent(&content_);
  // Set before any table is loaded, so that no load failure goes uncounted. The handler captures
  // this object's address, so the object has to stay in place while the registry is in use.
  registry_.SetFailureHandler([this](const std::string& message) { Problem(message); });
}

void ContentCheck::Problem(const std::string& line) {
  out_ << line << "\n";
  ++problems_;
}

bool ContentCheck::HasResource(const std::string& name) const { return content_.Find(name, {".json"}).has_value(); }

void ContentCheck::IdGap(std::string_view what, int want, int got, std::size_t rows) {
  Problem(std::string(what) + ": row " + std::to_string(want) + " has id " + std::to_string(got) +
          ", ids must run 1.." + std::to_string(rows) + " in order without gaps");
}

// Cuts at each colon and accepts a piece only if strtod consumes it up to trailing spaces. "1:2.5"
// gives 1 and 2.5; "", "1:" and "1::2" give none, because an empty piece is refused.
std::optional<std::vector<double>> ContentCheck::SplitStrict(const std::string& text) {
  std::vector<double> nums;
  std::size_t start = 0;
  while (true) {
    const auto colon = text.find(':', start);
    const std::string piece = text.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    char* end = nullptr;
    const double v = std::strtod(piece.c_str(), &end);
    if (piece.empty() || end == piece.c_str()) return std::nullopt;
    while (*end == ' ') ++end;
    if (*end != '\0') return std::nullopt;
    nums.push_back(v);
    // Tested after the piece is stored, so the last number is kept before the loop ends.
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return nums;
}

void LoadCheckedTables(ContentCheck& check) {
  (void)check.Load<tmpl_carDBModel>();
  (void)check.Load<tmpl_mapDBModel>();
  (void)check.Load<tmpl_partsDBModel>();
  (void)check.Load<tmpl_taskDBModel>();
  (void)check.Load<tmpl_achievementsDBModel>();
  (void)check.Load<tmpl_sign_inDBModel>();
  (void)check.Load<tmpl_challengeDBModel>();
  (void)check.Load<tmpl_change_awardDBModel>();
  (void)check.Load<tmpl_parts_nameDBModel>();
}

void CheckVehicleAndMapRows(ContentCheck& check) {
  const auto& cars = check.Load<tmpl_carDBModel>();
  const auto& maps = check.Load<tmpl_mapDBModel>();
  const int n_cars = static_cast<int>(cars.Table.size());
  const int n_maps = static_cast<int>(maps.Table.size());
  if (n_cars == 0) check.Problem("tmpl_car: no vehicles");
  if (n_cars > 15) check.Problem("tmpl_car: " + std::to_string(n_cars) + " vehicles, at most 15 fit the profile");
  if (n_maps == 0) check.Problem("tmpl_map: no maps");
  if (n_maps > 20) check.Problem("tmpl_map: " + std::to_string(n_maps) + " maps, at most 20 fit the profile");
  // The id check stops at the first mismatch: ids 1, 3, 4 give one problem, for row 2.
  check.CheckIds(cars, "tmpl_car");
  check.CheckIds(maps, "tmpl_map");
}

}  // namespace tables
