#pragma once
// Typed access to the platform's online leaderboards: each operation wraps the bridge operation
// of the same name and turns the answer text into its record. An answer that does not parse is
// logged and its callback is not invoked. Player icons that came with a picture are kept by id.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "bridge/base64_picture.h"
#include "bridge/play_records.h"

namespace QB {

class PlatformComponent;

// The values to pass as time span and collection.
namespace GPConstant::LeaderboardVariant {
inline constexpr std::string_view TimeSpan_TIME_SPAN_DAILY = "TimeSpan.TIME_SPAN_DAILY";
inline constexpr std::string_view TimeSpan_TIME_SPAN_WEEKLY = "TimeSpan.TIME_SPAN_WEEKLY";
inline constexpr std::string_view TimeSpan_TIME_SPAN_ALL_TIME = "TimeSpan.TIME_SPAN_ALL_TIME";
inline constexpr std::string_view CollectionType_COLLECTION_PUBLIC = "CollectionType.COLLECTION_PUBLIC";
inline constexpr std::string_view CollectionType_COLLECTION_FRIENDS = "CollectionType.COLLECTION_FRIENDS";
}  // namespace GPConstant::LeaderboardVariant

class GPLeaderboardService {
 public:
  template <class Record>
  using Callback = std::function<void(const Record&)>;

  explicit GPLeaderboardService(PlatformComponent& bridge) : bridge_(bridge) {}

  void LoadTopScores(int32_t type, const std::string& timeSpan, const std::string& collection, int32_t maxResults,
                     bool forceReload, Callback<LeaderboardScores> callback);
  void LoadPlayerCenteredScores(int32_t type, const std::string& timeSpan, const std::string& collection,
                                int32_t maxResults, bool forceReload, Callback<LeaderboardScores> callback);
  void LoadCurrentPlayerScore(int32_t type, const std::string& timeSpan, const std::string& collection,
                              Callback<LeaderboardScore> callback);
  void SubmitScoreByCallBack(int32_t type, int64_t score, Callback<ScoreSubmissionDataResult> callback);
  void GetLeaderboardPlayIcon(const std::string& playerId, Callback<PlayerIconData> callback);

  const PlayerIconData* GetPlayerIconData(const std::string& playerId) const;
  void SetPlayerIconData(const PlayerIconData& icon) { PlayerIconDict[icon.playerId] = icon; }
  static DecodedPicture Base64StringToTexture(int width, int height, std::string_view base64) {
    return QB::Base64StringToTexture(width, height, base64);
  }

  std::map<std::string, PlayerIconData> PlayerIconDict;

 private:
  PlatformComponent& bridge_;
};

}  // namespace QB
