// The bridge's leaderboard, saved-game and per-form banner operations.
#include <nlohmann/json.hpp>

#include "bridge/gp_leaderboard_service.h"
#include "bridge/gp_save_game_service.h"
#include "bridge/platform_component.h"
#include "clock/clock.h"

namespace QB {

namespace {

// Gives booleans as capitalised text, since the parameters built here travel as strings even when
// their key ends in "_boolean": true becomes "True", not a JSON true.
std::string Flag(bool b) { return b ? "True" : "False"; }

// Writes compact JSON on one line. The replace handler puts U+FFFD in place of bytes that are not
// valid UTF-8; with the default handler such a player id or save text would make dump throw.
std::string Dump(const nlohmann::ordered_json& j) {
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// An injected clock takes precedence, which lets a caller fix the time part of callback names.
int64_t PlatformComponent::LocalTicks() const {
  if (clock_.localTicks) return clock_.localTicks();
  return timing::Clock{}.NowTicks();
}

// Joins method, ticks and a running number: "SubmitScore" at tick 5000 with the sequence at 0
// gives "SubmitScore_5000_1". The sequence keeps names apart when two calls fall on the same tick.
std::string PlatformComponent::NewCallBackName(std::string_view method) {
  return std::string(method) + "_" + std::to_string(LocalTicks()) + "_" + std::to_string(++callback_sequence_);
}

// `name` picks the native operation, while `callBackMethod` supplies only the prefix of the
// answer's name. The two differ when an answer is expected under another operation's name.
void PlatformComponent::CustomMethodWithCallBackName(const std::string& name, std::string_view callBackMethod,
                                                     OrderedParams params, CustomCallback callback) {
  const std::string callBackName = NewCallBackName(callBackMethod);
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  // Parameters keep the order given, and a repeated key keeps its last value. The callback name is
  // written after them, so it wins over a parameter of the same key.
  for (const auto& [key, value] : params) j[key] = value;
  j["callBackName"] = callBackName;
  // The generated name goes out twice, inside the JSON and as its own argument, and both must be
  // the same string for an answer to be matched with its callback.
  CustomMethodByCallBack(name, Dump(j), callBackName, std::move(callback));
}

// Shared by the two score lists, with `method` serving as both operation and answer prefix. Keys
// carry the type as a suffix and values are text, so a maxResults of 25 is sent as
// "maxResults_int":"25".
void PlatformComponent::LoadScores(const char* method, int32_t type, const std::string& timeSpan,
                                   const std::string& collection, int32_t maxResults, bool forceReload,
                                   CustomCallback callback) {
  CustomMethodWithCallBackName(method, method,
                               {{"type_int", std::to_string(type)},
                                {"timeSpan", timeSpan},
                                {"collection", collection},
                                {"maxResults_int", std::to_string(maxResults)},
                                {"forceReload_boolean", Flag(forceReload)}},
                               std::move(callback));
}

void PlatformComponent::LoadTopScores(int32_t type, const std::string& timeSpan, const std::string& collection,
                                      int32_t maxResults, bool forceReload, CustomCallback callback) {
  LoadScores("LoadTopScores", type, timeSpan, collection, maxResults, forceReload, std::move(callback));
}

void PlatformComponent::LoadPlayerCenteredScores(int32_t type, const std::string& timeSpan,
                                                 const std::string& collection, int32_t maxResults, bool forceReload,
                                                 CustomCallback callback) {
  LoadScores("LoadPlayerCenteredScores", type, timeSpan, collection, maxResults, forceReload, std::move(callback));
}

// The score is formatted from its full 64 bits, so large scores are not rounded as they would be
// through a double.
void PlatformComponent::SubmitScoreByCallBack(int32_t type, int64_t score, CustomCallback callback) {
  CustomMethodWithCallBackName("SubmitScore", "SubmitScore",
                               {{"type_int", std::to_string(type)}, {"score_long", std::to_string(score)}},
                               std::move(callback));
}

void PlatformComponent::LoadCurrentPlayerScore(int32_t type, const std::string& timeSpan, const std::string& collection,
                                               CustomCallback callback) {
  CustomMethodWithCallBackName("LoadCurrentPlayerScore", "LoadCurrentPlayerScore",
                               {{"type_int", std::to_string(type)}, {"timeSpan", timeSpan}, {"collection", collection}},
                               std::move(callback));
}

void PlatformComponent::GetLeaderboardPlayIcon(const std::string& playerId, CustomCallback callback) {
  CustomMethodWithCallBackName("GetLeaderboardPlayIcon", "GetLeaderboardPlayIcon", {{"playerId", playerId}},
                               std::move(callback));
}

void PlatformComponent::WriteSnapshot(const std::string& saveData, CustomCallback callback) {
  CustomMethodWithCallBackName("WriteSnapshot", "WriteSnapshot", {{"saveData", saveData}}, std::move(callback));
}

void PlatformComponent::ResolvedSnapshot(bool isSaveConflict, CustomCallback callback) {
  // Its answer comes under a "WriteSnapshot_" name, as the write it resolves.
  CustomMethodWithCallBackName("ResolvedSnapshot", "WriteSnapshot", {{"isSaveConflict_boolean", Flag(isSaveConflict)}},
                               std::move(callback));
}

// Sends no callBackName and takes no callback. The double braces build a one-member object:
// "slot1" gives {"saveName":"slot1"}.
void PlatformComponent::LoadSnapshot(const std::string& saveName) {
  CustomMethod("LoadSnapshot", Dump({{"saveName", saveName}}));
}

// Created on first use and then kept, so later calls return the same service. It is built with a
// reference to this component.
GPLeaderboardService& PlatformComponent::Leaderboards() {
  if (!leaderboards_) leaderboards_ = std::make_unique<GPLeaderboardService>(*this);
  return *leaderboards_;
}

GPSaveGameService& PlatformComponent::SavedGames() {
  if (!saved_games_) saved_games_ = std::make_unique<GPSaveGameService>(*this);
  return *saved_games_;
}

// These go through SavedGames(), so a snapshot message that arrives before anything else has used
// the service still creates it and is delivered.
void PlatformComponent::OnGetSnapshot(std::string_view json) { SavedGames().OnGetSnapshot(json); }
void PlatformComponent::OnGetMultipleSnapshots(std::string_view json) { SavedGames().OnGetMultipleSnapshots(json); }

// The book gets a function instead of a channel, so Channel() is evaluated when the function is
// called and not when the book is built. The function holds `this`, so the book must not outlive
// the component.
BannerBook& PlatformComponent::Banners() {
  if (!banners_) banners_ = std::make_unique<BannerBook>([this]() -> PlatformInterface& { return Channel(); });
  return *banners_;
}

void PlatformComponent::SetChangeBannerCpPlaceId(const std::string& bannerId, const std::string& nativeId) {
  Banners().BannerPlaceId = bannerId;
  Banners().NativeBannerPlaceId = nativeId;
}

// Being const, this does not create the book: before the first banner operation the answer is an
// empty string for every type.
std::string PlatformComponent::GetBannerCpPlaceId(AdsType type) const {
  return banners_ ? banners_->PlaceIdOf(type) : std::string();
}

void PlatformComponent::ShowBottomBanner(int32_t uiFormId, AdsType wanted, const std::string& sceneId,
                                         int32_t gameCount, int32_t roundCount, int32_t stage) {
  Banners().ShowBottomBanner(uiFormId, wanted, sceneId, gameCount, roundCount, stage);
}

void PlatformComponent::NotShowBanner(int32_t uiFormId) { Banners().NotShowBanner(uiFormId); }
void PlatformComponent::CloseBottomBanner(int32_t uiFormId) { Banners().CloseBottomBanner(uiFormId); }

}  // namespace QB
