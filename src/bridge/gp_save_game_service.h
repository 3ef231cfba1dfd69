#pragma once
// Typed access to the platform's cloud saved games. Writes answer through a one-shot callback;
// loaded snapshots arrive as inbound messages and go to the persistent callbacks, which fire on
// every such message. A snapshot message that does not parse changes nothing and calls nobody.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/play_records.h"

namespace QB {

class PlatformComponent;

class GPSaveGameService {
 public:
  explicit GPSaveGameService(PlatformComponent& bridge) : bridge_(bridge) {}

  void WriteSnapshot(const std::string& saveData, std::function<void(const SnapshotResult&)> callback);
  void ResolvedSnapshot(bool isSaveConflict, std::function<void(const SnapshotResult&)> callback);
  void LoadSnapshot(const std::string& saveName);
  void LoadSnapshotByPlayerId();
  void ShowSavedGamesUI();

  // From the bridge's inbound messages.
  void OnGetSnapshot(std::string_view json);
  void OnGetMultipleSnapshots(std::string_view json);

  std::function<void(const SnapshotData&)> OnGetSnapshotCallBack;
  std::function<void(const SnapshotDataList&)> OnGetMultipleSnapshotsCallBack;
  std::optional<SnapshotData> Snapshot;          // the last received
  std::optional<SnapshotDataList> SnapshotList;  // the last received

 private:
  PlatformComponent& bridge_;
};

}  // namespace QB
