/*
 * Passes leaderboard requests on to the bridge unchanged, wrapping the caller's typed callback
 * with TypedAnswer so that the bridge can answer with text. The icon request also feeds
 * PlayerIconDict, which GetPlayerIconData reads without asking the bridge, so an icon has to be
 * requested before it can be found there.
 */
#include "bridge/gp_leaderboard_service.h"

#include "bridge/platform_component.h"
#include "bridge/typed_answer.h"

namespace QB {

void GPLeaderboardService::LoadTopScores(int32_t type, const std::string& timeSpan, const std::string& collection,
                                         int32_t maxResults, bool forceReload, Callback<LeaderboardScores> callback) {
  bridge_.LoadTopScores(type, timeSpan, collection, maxResults, forceReload,
                        TypedAnswer("LoadTopScores", std::move(callback)));
}

void GPLeaderboardService::LoadPlayerCenteredScores(int32_t type, const std::string& timeSpan,
                                                    const std::string& collection, int32_t maxResults, bool forceReload,
                                                    Callback<LeaderboardScores> callback) {
  bridge_.LoadPlayerCenteredScores(type, timeSpan, collection, maxResults, forceReload,
                                   TypedAnswer("LoadPlayerCenteredScores", std::move(callback)));
}

void GPLeaderboardService::LoadCurrentPlayerScore(int32_t type, const std::string& timeSpan,
                                                  const std::string& collection, Callback<LeaderboardScore> callback) {
  bridge_.LoadCurrentPlayerScore(type, timeSpan, collection,
                                 TypedAnswer("LoadCurrentPlayerScore", std::move(callback)));
}

void GPLeaderboardService::SubmitScoreByCallBack(int32_t type, int64_t score,
                                                 Callback<ScoreSubmissionDataResult> callback) {
  // The label here is "SubmitScore", shorter than the method's name.
  bridge_.SubmitScoreByCallBack(type, score, TypedAnswer("SubmitScore", std::move(callback)));
}

void GPLeaderboardService::GetLeaderboardPlayIcon(const std::string& playerId, Callback<PlayerIconData> callback) {
  // The lambda holds this, so the service must outlive a pending icon answer.
  bridge_.GetLeaderboardPlayIcon(playerId, TypedAnswer<PlayerIconData>("GetLeaderboardPlayIcon", std::move(callback),
                                                                       [this](const PlayerIconData& icon) {
                                                                         // An answer without a picture leaves an icon stored
                                                                         // earlier for that player in place.
                                                                         if (!icon.playerIcon.empty())
                                                                           SetPlayerIconData(icon);
                                                                       }));
}

const PlayerIconData* GPLeaderboardService::GetPlayerIconData(const std::string& playerId) const {
  // Null means no icon is stored for the id, and looking it up adds no entry. The pointer leads
  // into the map: it survives the insertion of other players, but a newer icon for the same player
  // overwrites the record it points to.
  auto it = PlayerIconDict.find(playerId);
  return it == PlayerIconDict.end() ? nullptr : &it->second;
}

}  // namespace QB
