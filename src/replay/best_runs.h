#pragma once
// The player's best run on each map with each vehicle, kept as ghost codes in "ghosts.json" in
// the writable folder (beside the profile, never inside it). A stored code that no longer
// decodes (another build, a damaged file) is treated as no best run and replaced by the next.
#include <optional>
#include <string_view>

#include "replay/run_record.h"

namespace engine {
class WritableFolder;
class Preferences;
}  // namespace engine

namespace replay {

inline constexpr std::string_view kBestRunsFile = "ghosts.json";
// Preference: 1 shows the best run's ghost (the default), 0 hides it.
inline constexpr std::string_view kGhostsPreference = "Ghosts";

std::optional<RunRecord> LoadBestRun(const engine::WritableFolder& folder, int map, int car);
// Keeps `record` when it went farther than the stored best of its map and vehicle (or there is
// none); true when it was kept.
bool OfferBestRun(const engine::WritableFolder& folder, const RunRecord& record);

bool GhostsEnabled(const engine::Preferences& preferences);

}  // namespace replay
