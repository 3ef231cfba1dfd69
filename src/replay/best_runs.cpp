/*
 * Stores one encoded ghost code per map and vehicle in a single JSON object. Loading decodes the
 * entry and checks that it names the requested map and vehicle; offering compares distances with
 * that result and rewrites the file if the new run wins. Nothing is cached, so each load or offer
 * reads the file again.
 */
#include "replay/best_runs.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/preferences.h"
#include "engine/storage/writable_folder.h"
#include "replay/ghost_code.h"

namespace replay {
namespace {

// Map 2 with car 5 gives "2/5"; the slash keeps 1 and 12 apart from 11 and 2.
std::string Key(int map, int car) { return std::to_string(map) + "/" + std::to_string(car); }

nlohmann::json ReadStore(const engine::WritableFolder& folder) {
  const std::optional<std::string> text = folder.ReadText(kBestRunsFile);
  if (!text) return nlohmann::json::object();
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    spdlog::warn("{}: not a JSON object; the best runs start afresh", folder.PathOf(kBestRunsFile).string());
    return nlohmann::json::object();
  }
  return j;
}

}  // namespace

std::optional<RunRecord> LoadBestRun(const engine::WritableFolder& folder, int map, int car) {
  const nlohmann::json store = ReadStore(folder);
  const auto it = store.find(Key(map, car));
  if (it == store.end() || !it->is_string()) return std::nullopt;
  GhostCodeResult decoded = DecodeGhostCode(it->get<std::string>());
  if (!decoded.record) {
    spdlog::info("{}: best run {}: {}", folder.PathOf(kBestRunsFile).string(), Key(map, car), decoded.message);
    return std::nullopt;
  }
  // A code stored under another map's key is not that map's best run.
  if (decoded.record->map != map || decoded.record->car != car) return std::nullopt;
  return std::move(decoded.record);
}

bool OfferBestRun(const engine::WritableFolder& folder, const RunRecord& record) {
  const std::optional<RunRecord> best = LoadBestRun(folder, record.map, record.car);
  // A tie keeps the older run.
  if (best && best->distance >= record.distance) return false;
  // The whole store is read again so that the other maps' entries survive the rewrite.
  nlohmann::json store = ReadStore(folder);
  store[Key(record.map, record.car)] = EncodeGhostCode(record);
  if (!folder.WriteTextAtomic(kBestRunsFile, store.dump(1))) {
    spdlog::warn("{}: the best run cannot be written", folder.PathOf(kBestRunsFile).string());
    return false;
  }
  return true;
}

// Any value but 0 counts as on, including an unset preference.
bool GhostsEnabled(const engine::Preferences& preferences) { return preferences.GetInt(kGhostsPreference, 1) != 0; }

}  // namespace replay
