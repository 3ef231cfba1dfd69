/*
 * Maps the leaderboard and saved-game records to and from JSON through one list of named members
 * per record. ParsePlayRecord and PlayRecordJson hand a record type to the json_members helpers,
 * and the Members overloads pair each JSON name with the field that holds it. The templates are
 * defined here and not in the header, so the instantiations at the end are what other sources link
 * against.
 */
#include "bridge/play_records.h"

#include "bridge/json_members.h"

namespace QB {

using json_members::RecordOf;

// The quoted names are the wire format and must match the native side's spelling exactly. A field
// added to the struct but not visited here takes no part in the JSON.
template <RecordOf<LeaderboardScore> R, class V>
void Members(R& r, V&& visit) {
  visit("status", r.status);
  visit("playerId", r.playerId);
  visit("callBackName", r.callBackName);
  visit("displayRank", r.displayRank);
  visit("displayScore", r.displayScore);
  visit("rank", r.rank);
  visit("rawScore", r.rawScore);
  visit("scoreTag", r.scoreTag);
  visit("timestampMillis", r.timestampMillis);
  visit("scoreHolderDisplayName", r.scoreHolderDisplayName);
}

// `scores` holds records that have their own Members overload, so each element is mapped by name
// as well.
template <RecordOf<LeaderboardScores> R, class V>
void Members(R& r, V&& visit) {
  visit("callBackName", r.callBackName);
  visit("status", r.status);
  visit("leaderboardDisplayName", r.leaderboardDisplayName);
  visit("scores", r.scores);
}

template <RecordOf<PlayerIconData> R, class V>
void Members(R& r, V&& visit) {
  visit("playerIcon", r.playerIcon);
  visit("status", r.status);
  visit("callBackName", r.callBackName);
  visit("playerId", r.playerId);
}

// Has no instantiation of its own below, because it occurs only as the daily, weekly and all-time
// parts of a submission result.
template <RecordOf<ScoreResult> R, class V>
void Members(R& r, V&& visit) {
  visit("formattedScore", r.formattedScore);
  visit("newBest", r.newBest);
  visit("rawScore", r.rawScore);
  visit("scoreTag", r.scoreTag);
}

template <RecordOf<ScoreSubmissionDataResult> R, class V>
void Members(R& r, V&& visit) {
  visit("callBackName", r.callBackName);
  visit("status", r.status);
  visit("leaderboardId", r.leaderboardId);
  visit("playerId", r.playerId);
  visit("scoreResultDaily", r.scoreResultDaily);
  visit("scoreResultWeekly", r.scoreResultWeekly);
  visit("scoreResultAllTime", r.scoreResultAllTime);
}

// Carries both sides of a save conflict in one flat record: the members beginning with "conflict"
// stand beside the plain ones and are visited whatever `isConflict` says.
template <RecordOf<SnapshotData> R, class V>
void Members(R& r, V&& visit) {
  visit("status", r.status);
  visit("isConflict", r.isConflict);
  visit("playerId", r.playerId);
  visit("snapshotData", r.snapshotData);
  visit("conflictSnapshotData", r.conflictSnapshotData);
  visit("conflictId", r.conflictId);
  visit("saveName", r.saveName);
  visit("snapshotSaveTime", r.snapshotSaveTime);
  visit("conflictSnapshotSaveTime", r.conflictSnapshotSaveTime);
}

template <RecordOf<SnapshotDataList> R, class V>
void Members(R& r, V&& visit) {
  visit("snapshotDatas", r.snapshotDatas);
}

template <RecordOf<SnapshotResult> R, class V>
void Members(R& r, V&& visit) {
  visit("status", r.status);
  visit("callBackName", r.callBackName);
  visit("snapshotData", r.snapshotData);
}

template <class Record>
std::optional<Record> ParsePlayRecord(std::string_view json) {
  return json_members::Read<Record>(json);
}

template <class Record>
std::string PlayRecordJson(const Record& record) {
  return json_members::Write(record);
}

// Instantiates both directions for one record. A new record type that is parsed or written
// elsewhere needs its line here, or the program fails to link.
#define CRESTLINE_PLAY_RECORD(Record)                                       \
  template std::optional<Record> ParsePlayRecord<Record>(std::string_view); \
  template std::string PlayRecordJson<Record>(const Record&);
CRESTLINE_PLAY_RECORD(LeaderboardScore)
CRESTLINE_PLAY_RECORD(LeaderboardScores)
CRESTLINE_PLAY_RECORD(PlayerIconData)
CRESTLINE_PLAY_RECORD(ScoreSubmissionDataResult)
CRESTLINE_PLAY_RECORD(SnapshotData)
CRESTLINE_PLAY_RECORD(SnapshotDataList)
CRESTLINE_PLAY_RECORD(SnapshotResult)
#undef CRESTLINE_PLAY_RECORD

}  // namespace QB
