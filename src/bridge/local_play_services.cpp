/*
 * Simulates the leaderboard and saved-game services for one local player, keeping its data in two
 * JSON documents in the writable folder. Handle picks a handler by request name; the handler reads
 * its document, changes it if needed and answers with a JSON record before Handle returns.
 * LoadSnapshot also chooses the current save name, which later WriteSnapshot and ResolvedSnapshot
 * calls use, so the order of those requests matters. Without a folder, reads find nothing and
 * writes report success without storing anything.
 */
#include "bridge/local_play_services.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "bridge/ad_types.h"
#include "bridge/base64.h"
#include "bridge/play_records.h"
#include "engine/assets/sha256.h"
#include "engine/storage/writable_folder.h"

namespace QB {

namespace {

using nlohmann::json;

constexpr int32_t kSuccess = static_cast<int32_t>(CallBackStatus::CALL_SUCCESS);
constexpr int32_t kFailed = static_cast<int32_t>(CallBackStatus::CALL_FAILED);
constexpr int64_t kDayMillis = 24LL * 60 * 60 * 1000;

std::string Text(const json& params, const char* key) {
  auto it = params.find(key);
  return it != params.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Parameters carry their numbers as texts. A missing key, a real JSON number, an overflow or
// trailing characters all give the fallback: "12" is 12, but "12x" stops after two of three
// characters and is refused.
int64_t Number(const json& params, const char* key, int64_t fallback) {
  const std::string s = Text(params, key);
  try {
    std::size_t used = 0;
    const long long v = std::stoll(s, &used);
    return used == s.size() ? v : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

// A plain square icon as PNG bytes.
std::string IconPng(int side) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return {};
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0x2f, 0x80, 0xc8));
  const SDL_Rect inner{side / 4, side / 4, side / 2, side / 2};
  SDL_FillRect(s, &inner, SDL_MapRGB(s->format, 0xf5, 0xc5, 0x42));
  // SDL writes into fixed memory and cannot grow it, so the buffer holds the raw pixels plus 4096
  // bytes for the PNG's own overhead: a side of 64 gives 16384 + 4096 = 20480 bytes.
  std::vector<char> buffer(static_cast<std::size_t>(side) * side * 4 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  std::string png;
  // The 0 keeps the stream open after saving, because its position is the length of the PNG and
  // must be read before SDL_RWclose.
  if (rw && IMG_SavePNG_RW(s, rw, 0) == 0) png.assign(buffer.data(), static_cast<std::size_t>(SDL_RWtell(rw)));
  if (rw) SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return png;
}

}  // namespace

// The clock is called without a check, so nowMillis must hold a function. The folder may be null.
LocalPlayServices::LocalPlayServices(const engine::WritableFolder* data, std::string playerId,
                                     std::function<int64_t()> nowMillis)
    : data_(data), player_id_(std::move(playerId)), now_millis_(std::move(nowMillis)) {}

// Returns false, without answering, for a name it does not know. A known name is answered even
// when its parameters are unreadable; they then count as an empty object, so the answer carries an
// empty callBackName.
bool LocalPlayServices::Handle(std::string_view name, const std::string* text, const Answer& answer) {
  using Method = void (LocalPlayServices::*)(const json&, const Answer&);
  // Both score lists share one handler, since with a single player the top of the board and the
  // player's surroundings are the same entry.
  static constexpr std::pair<std::string_view, Method> kMethods[] = {
      {"SubmitScore", &LocalPlayServices::SubmitScore},
      {"LoadTopScores", &LocalPlayServices::LoadScores},
      {"LoadPlayerCenteredScores", &LocalPlayServices::LoadScores},
      {"LoadCurrentPlayerScore", &LocalPlayServices::LoadCurrentPlayerScore},
      {"GetLeaderboardPlayIcon", &LocalPlayServices::GetPlayerIcon},
      {"WriteSnapshot", &LocalPlayServices::WriteSnapshot},
      {"ResolvedSnapshot", &LocalPlayServices::ResolvedSnapshot},
      {"LoadSnapshot", &LocalPlayServices::LoadSnapshot},
  };
  if (name == "ShowSavedGamesUI") {
    ShowSavedGames(answer);
    return true;
  }
  for (const auto& [method, handler] : kMethods) {
    if (method != name) continue;
    json params = text ? json::parse(*text, nullptr, false) : json::object();
    if (!params.is_object()) {
      spdlog::error("simulated platform: {} with parameters that are not a JSON object", name);
      params = json::object();
    }
    (this->*handler)(params, answer);
    return true;
  }
  return false;
}

// The result is an object in every case, so callers can look up keys directly. A missing file is
// normal and silent; an unreadable or malformed one is logged and treated as empty.
json LocalPlayServices::ReadFile(std::string_view file) const {
  if (!data_ || !data_->Exists(file)) return json::object();
  const std::optional<std::string> text = data_->ReadText(file);
  json doc = text ? json::parse(*text, nullptr, false) : json();
  if (!doc.is_object()) {
    spdlog::error("{}: not a JSON object; its contents are ignored", data_->PathOf(file).string());
    return json::object();
  }
  return doc;
}

bool LocalPlayServices::WriteFile(std::string_view file, const json& doc) const {
  if (!data_) return true;
  // The replace handler substitutes invalid UTF-8, where the default setting of dump would throw.
  if (data_->WriteTextAtomic(file, doc.dump(1, ' ', false, json::error_handler_t::replace))) return true;
  spdlog::error("{}: cannot be written", data_->PathOf(file).string());
  return false;
}

// The spans are rolling windows ending now, not calendar days or weeks: daily goes back 86,400,000
// ms and weekly 604,800,000 ms. Any other text, including an empty one, means all time and gives
// INT64_MIN, which Best treats as a special case.
int64_t LocalPlayServices::SpanStart(std::string_view timeSpan) const {
  const int64_t now = now_millis_();
  if (timeSpan == "TimeSpan.TIME_SPAN_DAILY") return now - kDayMillis;
  if (timeSpan == "TimeSpan.TIME_SPAN_WEEKLY") return now - 7 * kDayMillis;
  return INT64_MIN;
}

// Returns -1 when there is no score. All time reads the stored "best", because "recent" is capped
// and loses old entries; the shorter spans scan "recent" and so see only what is still in it. An
// entry without a time defaults to INT64_MIN and falls outside each such span.
int64_t LocalPlayServices::Best(const json& board, int64_t sinceMillis) const {
  int64_t best = -1;
  if (sinceMillis == INT64_MIN) {
    if (auto it = board.find("best"); it != board.end() && it->is_number_integer()) best = it->get<int64_t>();
    return best;
  }
  if (auto it = board.find("recent"); it != board.end() && it->is_array())
    for (const json& e : *it)
      if (e.is_object() && e.value("time", INT64_MIN) >= sinceMillis)
        best = std::max(best, e.value("score", int64_t{-1}));
  return best;
}

void LocalPlayServices::SubmitScore(const json& params, const Answer& answer) {
  const std::string type = std::to_string(Number(params, "type_int", 0));
  const int64_t score = Number(params, "score_long", 0);
  json doc = ReadFile(kLeaderboardFile);
  if (!doc["boards"].is_object()) doc["boards"] = json::object();
  json& board = doc["boards"][type];
  if (!board.is_object()) board = json::object();
  ScoreSubmissionDataResult result;
  result.callBackName = Text(params, "callBackName");
  result.leaderboardId = type;
  result.playerId = player_id_;
  // Must run before the new score is added to "recent", or the score would be compared with itself
  // and never be a new best. With an all-time best of 500 and 300 as the only recent score,
  // submitting 400 gives a daily and weekly new best of 400, while all time stays at 500 with
  // newBest false. An equal score is not a new best.
  auto span = [&](ScoreResult& r, std::string_view timeSpan) {
    const int64_t before = Best(board, SpanStart(timeSpan));
    r.newBest = score > before;
    r.rawScore = std::max(before, score);
    r.formattedScore = std::to_string(r.rawScore);
  };
  span(result.scoreResultDaily, "TimeSpan.TIME_SPAN_DAILY");
  span(result.scoreResultWeekly, "TimeSpan.TIME_SPAN_WEEKLY");
  span(result.scoreResultAllTime, "TimeSpan.TIME_SPAN_ALL_TIME");
  board["best"] = result.scoreResultAllTime.rawScore;
  json& recent = board["recent"];
  if (!recent.is_array()) recent = json::array();
  // New entries go to the end, so trimming from the front drops the oldest submissions first.
  recent.push_back({{"score", score}, {"time", now_millis_()}});
  while (recent.size() > kMaxRecentScores) recent.erase(recent.begin());
  result.status = WriteFile(kLeaderboardFile, doc) ? kSuccess : kFailed;
  answer("PlatformCallBack", PlayRecordJson(result));
}

void LocalPlayServices::LoadScores(const json& params, const Answer& answer) {
  const std::string type = std::to_string(Number(params, "type_int", 0));
  const json doc = ReadFile(kLeaderboardFile);
  LeaderboardScores result;
  result.callBackName = Text(params, "callBackName");
  result.status = kSuccess;
  result.leaderboardDisplayName = "Leaderboard " + type;
  // On a const document, operator[] requires the key to exist, hence the contains check first. A
  // missing board becomes an empty object, which has no best.
  const json board =
      doc.contains("boards") && doc["boards"].is_object() ? doc["boards"].value(type, json::object()) : json::object();
  const int64_t best = board.is_object() ? Best(board, SpanStart(Text(params, "timeSpan"))) : -1;
  // No score, or a limit of zero or less, still answers with success and an empty list. An absent
  // limit counts as 25.
  if (best >= 0 && Number(params, "maxResults_int", 25) > 0) {
    LeaderboardScore s;
    s.status = kSuccess;
    s.playerId = player_id_;
    s.callBackName = result.callBackName;
    s.displayRank = "1";
    s.displayScore = std::to_string(best);
    s.rank = 1;
    s.rawScore = best;
    s.timestampMillis = now_millis_();
    s.scoreHolderDisplayName = "Player";
    result.scores.push_back(std::move(s));
  }
  answer("PlatformCallBack", PlayRecordJson(result));
}

// Reuses LoadScores and turns its list answer into a single score. The lambda holds params and
// answer by reference, which works because LoadScores calls it before returning.
void LocalPlayServices::LoadCurrentPlayerScore(const json& params, const Answer& answer) {
  json forOne = params;
  // Given as text because Number reads only strings; it also overrides a zero limit sent by the
  // caller, which would hide an existing score.
  forOne["maxResults_int"] = "1";
  LoadScores(forOne, [&](std::string_view message, std::string text) {
    const auto scores = ParsePlayRecord<LeaderboardScores>(text);
    LeaderboardScore s;
    if (scores && !scores->scores.empty()) {
      s = scores->scores.front();
    } else {
      s.status = kFailed;  // no score in that span
      s.playerId = player_id_;
      s.callBackName = Text(params, "callBackName");
    }
    answer(message, PlayRecordJson(s));
  });
}

void LocalPlayServices::GetPlayerIcon(const json& params, const Answer& answer) {
  PlayerIconData icon;
  icon.callBackName = Text(params, "callBackName");
  icon.playerId = Text(params, "playerId");
  // Only the local player has an icon. Another id, or a PNG that could not be made, leaves the
  // text empty and turns the status into failure.
  if (icon.playerId == player_id_) icon.playerIcon = Base64Encode(IconPng(kIconSide));
  icon.status = icon.playerIcon.empty() ? kFailed : kSuccess;
  answer("PlatformCallBack", PlayRecordJson(icon));
}

void LocalPlayServices::WriteSnapshot(const json& params, const Answer& answer) {
  SnapshotResult result;
  result.callBackName = Text(params, "callBackName");
  result.snapshotData = Text(params, "saveData");
  // The size is checked before the file is read, so a refused snapshot leaves the stored one as it
  // was. The data is cleared so that the answer does not send it back.
  if (result.snapshotData.size() > kMaxSnapshotBytes) {
    spdlog::error("simulated platform: a snapshot of {} bytes is refused (at most {})", result.snapshotData.size(),
                  kMaxSnapshotBytes);
    result.status = kFailed;
    result.snapshotData.clear();
    answer("PlatformCallBack", PlayRecordJson(result));
    return;
  }
  json doc = ReadFile(kSnapshotFile);
  if (!doc["saves"].is_object()) doc["saves"] = json::object();
  // Replaces the whole entry under the current save name. The checksum covers the decoded text,
  // the same bytes ReadSave hashes when it checks the entry.
  doc["saves"][save_name_] = {{"saveData", result.snapshotData},
                              {"saveTime", now_millis_()},
                              {"sha256", engine::Sha256Hex(result.snapshotData)}};
  result.status = WriteFile(kSnapshotFile, doc) ? kSuccess : kFailed;
  answer("PlatformCallBack", PlayRecordJson(result));
}

void LocalPlayServices::ResolvedSnapshot(const json& params, const Answer& answer) {
  // A single device never has a conflict: the stored snapshot stands.
  SnapshotResult result;
  // Success is reported even when nothing is stored under the current name; the data is then
  // empty.
  result.callBackName = Text(params, "callBackName");
  result.status = kSuccess;
  const json doc = ReadFile(kSnapshotFile);
  if (doc.contains("saves") && doc["saves"].is_object())
    if (auto it = doc["saves"].find(save_name_); it != doc["saves"].end() && it->is_object())
      result.snapshotData = it->value("saveData", std::string());
  answer("PlatformCallBack", PlayRecordJson(result));
}

namespace {

// One stored save read back; status CALL_FAILED with no data when it is damaged.
SnapshotData ReadSave(const std::string& file, const std::string& name, const json& entry,
                      const std::string& playerId) {
  // The player and save name are filled in first, so a failed result still tells which save it
  // belongs to.
  SnapshotData s;
  s.playerId = playerId;
  s.saveName = name;
  const auto data = entry.is_object() ? entry.find("saveData") : entry.end();
  const auto sum = entry.is_object() ? entry.find("sha256") : entry.end();
  // The order of the tests matters: an entry that is not an object leaves both iterators at the
  // end, and each iterator is compared with the end before it is dereferenced. The checksum is
  // computed only when both texts are present.
  const char* fault = !entry.is_object()                          ? "the entry"
                      : data == entry.end() || !data->is_string() ? "saveData"
                      : sum == entry.end() || !sum->is_string()   ? "sha256"
                                                                  : nullptr;
  if (!fault && sum->get<std::string>() != engine::Sha256Hex(data->get_ref<const std::string&>())) fault = "sha256";
  if (fault) {
    spdlog::error("{}: snapshot \"{}\" is damaged ({} does not match); it is not loaded", file, name, fault);
    s.status = kFailed;
    return s;
  }
  s.status = kSuccess;
  s.snapshotData = data->get<std::string>();
  // The time is optional and outside the checksum; without it the save still loads with the
  // record's default time.
  if (auto t = entry.find("saveTime"); t != entry.end() && t->is_number_integer())
    s.snapshotSaveTime = t->get<int64_t>();
  return s;
}

}  // namespace

void LocalPlayServices::LoadSnapshot(const json& params, const Answer& answer) {
  const std::string name = Text(params, "saveName");
  // The name is kept even when no such save exists, so the next WriteSnapshot creates it. Loading
  // "slot2" from an empty file answers success with no data, and the following write goes to
  // saves["slot2"].
  save_name_ = name.empty() ? std::string(kDefaultSaveName) : name;  // empty: the player's own save
  const json doc = ReadFile(kSnapshotFile);
  const std::string file = data_ ? data_->PathOf(kSnapshotFile).string() : std::string(kSnapshotFile);
  SnapshotData s;
  s.playerId = player_id_;
  s.saveName = save_name_;
  s.status = kSuccess;  // nothing saved yet: an empty snapshot
  // Only a missing entry keeps the empty success prepared above; a damaged one is replaced by the
  // failure from ReadSave, so the caller can tell the two apart.
  if (doc.contains("saves") && doc["saves"].is_object())
    if (auto it = doc["saves"].find(save_name_); it != doc["saves"].end())
      s = ReadSave(file, save_name_, *it, player_id_);
  answer("OnGetSnapshot", PlayRecordJson(s));
}

// Lists the saves in the key order of the JSON object, which is sorted by name, and leaves the
// current save name unchanged. Damaged saves are logged by ReadSave and left out; with none left,
// an empty list is still answered.
void LocalPlayServices::ShowSavedGames(const Answer& answer) {
  const json doc = ReadFile(kSnapshotFile);
  const std::string file = data_ ? data_->PathOf(kSnapshotFile).string() : std::string(kSnapshotFile);
  SnapshotDataList list;
  if (doc.contains("saves") && doc["saves"].is_object())
    for (const auto& [name, entry] : doc["saves"].items()) {
      SnapshotData s = ReadSave(file, name, entry, player_id_);
      if (s.status == kSuccess) list.snapshotDatas.push_back(std::move(s));
    }
  answer("OnGetMultipleSnapshots", PlayRecordJson(list));
}

}  // namespace QB
