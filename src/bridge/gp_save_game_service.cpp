/*
 * Sends saved-game requests to the bridge and takes in the snapshots that come back as messages.
 * The two write operations carry their own callback, while the load requests carry none. Both
 * inbound handlers go through Receive, which parses, stores and then notifies.
 */
#include "bridge/gp_save_game_service.h"

#include <spdlog/spdlog.h>

#include "bridge/platform_component.h"
#include "bridge/typed_answer.h"

namespace QB {

void GPSaveGameService::WriteSnapshot(const std::string& saveData,
                                      std::function<void(const SnapshotResult&)> callback) {
  bridge_.WriteSnapshot(saveData, TypedAnswer("WriteSnapshot", std::move(callback)));
}

void GPSaveGameService::ResolvedSnapshot(bool isSaveConflict, std::function<void(const SnapshotResult&)> callback) {
  bridge_.ResolvedSnapshot(isSaveConflict, TypedAnswer("ResolvedSnapshot", std::move(callback)));
}

void GPSaveGameService::LoadSnapshot(const std::string& saveName) { bridge_.LoadSnapshot(saveName); }
void GPSaveGameService::LoadSnapshotByPlayerId() { bridge_.LoadSnapshotByPlayerId(); }
void GPSaveGameService::ShowSavedGamesUI() { bridge_.ShowSavedGamesUI(); }

namespace {

// Stores a snapshot message's record as the last received and hands it to the persistent callback.
template <class Record>
void Receive(const char* message, std::string_view json, std::optional<Record>& last,
             const std::function<void(const Record&)>& callback) {
  // Parsed into a local first, so a bad message leaves the last good record untouched.
  std::optional<Record> record = ParsePlayRecord<Record>(json);
  if (!record) {
    spdlog::error("bridge: {} that is not a JSON object", message);
    return;
  }
  // Stored before the call, so a callback that reads the service's field finds the new record. The
  // callback gets a reference to that field, and must copy what it wants to keep past the next
  // message.
  last = std::move(record);
  if (callback) callback(*last);
}

}  // namespace

void GPSaveGameService::OnGetSnapshot(std::string_view json) {
  Receive("OnGetSnapshot", json, Snapshot, OnGetSnapshotCallBack);
}

void GPSaveGameService::OnGetMultipleSnapshots(std::string_view json) {
  Receive("OnGetMultipleSnapshots", json, SnapshotList, OnGetMultipleSnapshotsCallBack);
}

}  // namespace QB
