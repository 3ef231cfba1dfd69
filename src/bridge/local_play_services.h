#pragma once
// The desktop's stand-in for the platform's leaderboards and cloud saved games, behind the
// simulated platform's custom methods. The one local player's scores and snapshots are kept in
// the writable folder ("leaderboards.json", "snapshots.json") and every request is answered as a
// phone's native side would, so the flows complete and can be tested.
//
// Each stored snapshot carries a SHA-256 of its text; one whose file or checksum is damaged is
// refused (status CALL_FAILED, no data) rather than handed to the game.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {
class WritableFolder;
}

namespace QB {

class LocalPlayServices {
 public:
  static constexpr std::string_view kLeaderboardFile = "leaderboards.json";
  static constexpr std::string_view kSnapshotFile = "snapshots.json";
  static constexpr std::string_view kDefaultSaveName = "crestline";
  static constexpr std::size_t kMaxRecentScores = 100;        // per board
  static constexpr std::size_t kMaxSnapshotBytes = 4u << 20;  // one saved text
  static constexpr int kIconSide = 64;                        // pixels

  // An answer: the inbound message ("PlatformCallBack", "OnGetSnapshot"...) and its JSON text.
  using Answer = std::function<void(std::string_view message, std::string json)>;

  // `data` may be null (nothing is kept); `nowMillis` is the wall clock in milliseconds.
  LocalPlayServices(const engine::WritableFolder* data, std::string playerId, std::function<int64_t()> nowMillis);

  // True when `name` is one of the leaderboard or saved-game methods (then answered through
  // `answer`); `text` is null for a method called without its parameter.
  bool Handle(std::string_view name, const std::string* text, const Answer& answer);

  const std::string& PlayerId() const { return player_id_; }

 private:
  void SubmitScore(const nlohmann::json& params, const Answer& answer);
  void LoadScores(const nlohmann::json& params, const Answer& answer);
  void LoadCurrentPlayerScore(const nlohmann::json& params, const Answer& answer);
  void GetPlayerIcon(const nlohmann::json& params, const Answer& answer);
  void WriteSnapshot(const nlohmann::json& params, const Answer& answer);
  void ResolvedSnapshot(const nlohmann::json& params, const Answer& answer);
  void LoadSnapshot(const nlohmann::json& params, const Answer& answer);
  void ShowSavedGames(const Answer& answer);

  nlohmann::json ReadFile(std::string_view file) const;
  bool WriteFile(std::string_view file, const nlohmann::json& doc) const;
  // The best score of a board since `sinceMillis`; -1 when there is none.
  int64_t Best(const nlohmann::json& board, int64_t sinceMillis) const;
  int64_t SpanStart(std::string_view timeSpan) const;

  const engine::WritableFolder* data_;
  std::string player_id_;
  std::function<int64_t()> now_millis_;
  std::string save_name_{kDefaultSaveName};  // the snapshot last opened, written next
};

}  // namespace QB
