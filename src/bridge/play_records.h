#pragma once
// The answers of the platform's leaderboard and saved-game services, read from the native side's
// JSON by member name (an absent or mistyped member keeps its default). Status values are the
// native side's and are passed on unchanged.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QB {

struct LeaderboardScore {
  int32_t status = 0;
  std::string playerId;
  std::string callBackName;
  std::string displayRank;
  std::string displayScore;
  int64_t rank = 0;
  int64_t rawScore = 0;
  std::string scoreTag;
  int64_t timestampMillis = 0;
  std::string scoreHolderDisplayName;
};

struct LeaderboardScores {
  std::string callBackName;
  int32_t status = 0;
  std::string leaderboardDisplayName;
  std::vector<LeaderboardScore> scores;
};

struct PlayerIconData {
  std::string playerIcon;  // the picture as Base64 text
  int32_t status = 0;
  std::string callBackName;
  std::string playerId;
};

struct ScoreResult {
  std::string formattedScore;
  bool newBest = false;
  int64_t rawScore = 0;
  std::string scoreTag;
};

struct ScoreSubmissionDataResult {
  std::string callBackName;
  int32_t status = 0;
  std::string leaderboardId;
  std::string playerId;
  ScoreResult scoreResultDaily;
  ScoreResult scoreResultWeekly;
  ScoreResult scoreResultAllTime;
};

struct SnapshotData {
  int32_t status = 0;
  bool isConflict = false;
  std::string playerId;
  std::string snapshotData;  // the saved text
  std::string conflictSnapshotData;
  std::string conflictId;
  std::string saveName;
  int64_t snapshotSaveTime = 0;
  int64_t conflictSnapshotSaveTime = 0;
};

struct SnapshotDataList {
  std::vector<SnapshotData> snapshotDatas;
};

struct SnapshotResult {
  int32_t status = 0;
  std::string callBackName;
  std::string snapshotData;
};

// Reading (nothing when the text is not a JSON object) and writing, one pair per record.
template <class Record>
std::optional<Record> ParsePlayRecord(std::string_view json);
template <class Record>
std::string PlayRecordJson(const Record& record);

}  // namespace QB
