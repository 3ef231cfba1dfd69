// The leaderboard and saved-game services: the bridge's answer texts turned into records.
#include <spdlog/spdlog.h>

#include "bridge/gp_leaderboard_service.h"
#include "bridge/gp_save_game_service.h"
#include "bridge/platform_component.h"

namespace QB {

namespace {

// The bridge's text callback for a typed one: a text that does not parse ends there.
template <class Record>
PlatformComponent::CustomCallback Typed(const char* what, std::function<void(const Record&)> callback,
                                        std::function<void(const Record&)> after = nullptr) {
  // The lambda owns both callbacks, as the answer may come after this function has returned. The
  // label is kept as a bare pointer, so it must outlive the answer, as the string literals passed
  // here do.
  return [what, callback = std::move(callback), after = std::move(after)](const std::string& json) {
    const std::optional<Record> record = ParsePlayRecord<Record>(json);
    // Neither callback runs for such a text; the log line with the label and the raw answer is the
    // only trace of it.
    if (!record) {
      spdlog::error("bridge: the answer to {} is not a JSON object: {}", what, json);
      return;
    }
    // The caller's callback may be empty and the follow-up step still runs. It runs second, so a
    // caller's callback does not yet see what that step stores.
    if (callback) callback(*record);
    if (after) after(*record);
  };
}

}  // namespace

void GPLeaderboardService::LoadTopScores(int32_t type, const std::string& timeSpan, const std::string& collection,
                                         int32_t maxResults, bool forceReload, Callback<LeaderboardScores> callback) {
  // The record type is deduced from the callback, so changing the callback's type also changes how
  // the answer is parsed.
  bridge_.LoadTopScores(type, timeSpan, collection, maxResults, forceReload,
                        Typed("LoadTopScores", std::move(callback)));
}

void GPLeaderboardService::LoadPlayerCenteredScores(int32_t type, const std::string& timeSpan,
                                                    const std::string& collection, int32_t maxResults, bool forceReload,
                                                    Callback<LeaderboardScores> callback) {
  // Parsed into the same record type as LoadTopScores, so the label is what tells the two apart in
  // the log.
  bridge_.LoadPlayerCenteredScores(type, timeSpan, collection, maxResults, forceReload,
                                   Typed("LoadPlayerCenteredScores", std::move(callback)));
}

void GPLeaderboardService::LoadCurrentPlayerScore(int32_t type, const std::string& timeSpan,
                                                  const std::string& collection, Callback<LeaderboardScore> callback) {
  // Answers with a single LeaderboardScore rather than a list, so it takes no result limit.
  bridge_.LoadCurrentPlayerScore(type, timeSpan, collection, Typed("LoadCurrentPlayerScore", std::move(callback)));
}

void GPLeaderboardService::SubmitScoreByCallBack(int32_t type, int64_t score,
                                                 Callback<ScoreSubmissionDataResult> callback) {
  // Failures are logged under "SubmitScore", which is the name to search for.
  bridge_.SubmitScoreByCallBack(type, score, Typed("SubmitScore", std::move(callback)));
}

void GPLeaderboardService::GetLeaderboardPlayIcon(const std::string& playerId, Callback<PlayerIconData> callback) {
  // The record type is spelled out because it cannot be deduced from a lambda, only from a
  // std::function. The lambda captures this, so the service must still exist when the answer
  // comes.
  bridge_.GetLeaderboardPlayIcon(playerId, Typed<PlayerIconData>("GetLeaderboardPlayIcon", std::move(callback),
                                                                 [this](const PlayerIconData& icon) {
                                                                   // An empty picture is not stored, so a player's
                                                                   // earlier icon is kept. As this step follows the
                                                                   // caller's callback, GetPlayerIconData called inside
                                                                   // that callback still gives the earlier icon, or
                                                                   // null.
                                                                   if (!icon.playerIcon.empty())
                                                                     SetPlayerIconData(icon);
                                                                 }));
}

const PlayerIconData* GPLeaderboardService::GetPlayerIconData(const std::string& playerId) const {
  auto it = PlayerIconDict.find(playerId);
  // The pointer refers to the stored record itself, so storing a newer icon for this player
  // changes what it shows; adding other players does not move it.
  return it == PlayerIconDict.end() ? nullptr : &it->second;
}

void GPSaveGameService::WriteSnapshot(const std::string& saveData,
                                      std::function<void(const SnapshotResult&)> callback) {
  // The result reaches this call's callback alone and leaves Snapshot and SnapshotList as they
  // were.
  bridge_.WriteSnapshot(saveData, Typed("WriteSnapshot", std::move(callback)));
}

void GPSaveGameService::ResolvedSnapshot(bool isSaveConflict, std::function<void(const SnapshotResult&)> callback) {
  bridge_.ResolvedSnapshot(isSaveConflict, Typed("ResolvedSnapshot", std::move(callback)));
}

// These three requests take no callback: what they load is delivered through the OnGet handlers,
// so the persistent callbacks should be set before calling them.
void GPSaveGameService::LoadSnapshot(const std::string& saveName) { bridge_.LoadSnapshot(saveName); }
void GPSaveGameService::LoadSnapshotByPlayerId() { bridge_.LoadSnapshotByPlayerId(); }
void GPSaveGameService::ShowSavedGamesUI() { bridge_.ShowSavedGamesUI(); }

void GPSaveGameService::OnGetSnapshot(std::string_view json) {
  // Held in a local until it is known to be valid, so a bad message does not wipe the last
  // snapshot.
  std::optional<SnapshotData> snapshot = ParsePlayRecord<SnapshotData>(json);
  if (!snapshot) {
    spdlog::error("bridge: OnGetSnapshot with a snapshot that is not a JSON object");
    return;
  }
  // Updated before the callback, which may therefore read Snapshot and find the record it was
  // given.
  Snapshot = std::move(snapshot);
  if (OnGetSnapshotCallBack) OnGetSnapshotCallBack(*Snapshot);
}

void GPSaveGameService::OnGetMultipleSnapshots(std::string_view json) {
  std::optional<SnapshotDataList> list = ParsePlayRecord<SnapshotDataList>(json);
  if (!list) {
    spdlog::error("bridge: OnGetMultipleSnapshots with a list that is not a JSON object");
    return;
  }
  // Replaces the whole previous list rather than adding to it, and leaves the single Snapshot
  // alone.
  SnapshotList = std::move(list);
  if (OnGetMultipleSnapshotsCallBack) OnGetMultipleSnapshotsCallBack(*SnapshotList);
}

}  // namespace QB
