/*
 * Gives the rules one way to reach host services that may not be installed. Each helper looks its
 * service up in the context at call time and falls back to a substitute, a log line or nothing, so
 * callers need no null checks except on Profile. ConnectProfileHooks works in the other direction,
 * letting the profile call back into the rules through stored lambdas.
 */
#include "rules/services.h"

#include <spdlog/spdlog.h>

#include "analytics/data_dot_controller.h"
#include "game/game_context.h"
#include "profile/game_data.h"
#include "rules/sign_in.h"

namespace rules {
namespace {

// The service the context's host installed in `member`, or nullptr.
template <class T>
T* Service(const game::GameContext& ctx, T* Services::*member) {
  // The member pointer selects the field: &Services::ads reads ctx.services->ads. The result is
  // null both for a missing host and for an unset field.
  return ctx.services ? ctx.services->*member : nullptr;
}

}  // namespace

// The hooks capture the context by reference, so it must stay at the same address for as long as
// its game data can call them.
void ConnectProfileHooks(game::GameContext& ctx) {
  profile::GameData& data = ctx.gameData;
  data.hooks.today_sign_in = [&ctx] { return TodaySignIn(ctx); };
  data.hooks.open_sign_in_panel = [&ctx] { svc::ShowForm(ctx, "SignInPanel", {}, {}); };
  data.hooks.new_car = [&ctx](int) {
    if (profile::PlayerData* p = svc::Profile(ctx)) svc::Analytics(ctx).NewCar(p->dataDot);
  };
  data.hooks.new_map = [&ctx](int) {
    if (profile::PlayerData* p = svc::Profile(ctx)) svc::Analytics(ctx).NewMap(p->dataDot);
  };
  data.hooks.log_event = [&ctx](std::string_view event) { svc::Analytics(ctx).LogEvent(std::string(event)); };
  data.hooks.save_failed = [&ctx](const std::string&) { svc::Tip(ctx, svc::L(ctx, "Progress cannot be saved")); };
}

namespace svc {

profile::PlayerData* Profile(game::GameContext& ctx) {
  auto& data = ctx.gameData;
  // The address points into the optional inside the game data, so fetch it again in deferred
  // callbacks instead of keeping it.
  return data.playerData ? &*data.playerData : nullptr;
}

std::string L(game::GameContext& ctx, const std::string& key) {
  // Falling back to the key keeps messages readable when the key is itself the text, as with
  // "Progress cannot be saved".
  if (!ctx.services || !ctx.services->localize) return key;
  return ctx.services->localize(key);
}

int Draw(game::GameContext& ctx, int n) {
  // Returns before touching the generator, so an empty draw does not advance a seeded sequence.
  // For n = 3 the results are 0, 1 and 2.
  if (n < 1) return 0;
  engine::Random* random = Service(ctx, &Services::random);
  if (!random) random = &ctx.spareRandom;
  return random->Range(0, n);
}

analytics::DataDotController& Analytics(game::GameContext& ctx) {
  analytics::DataDotController* analytics = Service(ctx, &Services::analytics);
  return analytics ? *analytics : ctx.silentAnalytics;
}

void ShowAd(game::GameContext& ctx, QB::AdsType type, const std::string& placement, QB::AdCallback callback) {
  if (QB::AdRequester* ads = Service(ctx, &Services::ads)) {
    ads->ShowAd(type, placement, std::move(callback));
    return;
  }
  spdlog::warn("no ad service for {}", placement);
  if (!callback) return;
  // Builds a failed answer so that the caller's callback still runs. It runs before ShowAd
  // returns, so callers must have their state ready before asking for an ad.
  QB::QBAdData result;
  result.mType = static_cast<int32_t>(type);
  result.mStatus = static_cast<int32_t>(QB::CallBackStatus::CALL_FAILED);
  result.mPlaceId = placement;
  callback(result);
}

void CloseAd(game::GameContext& ctx, QB::AdsType type) {
  if (QB::AdRequester* ads = Service(ctx, &Services::ads)) ads->CloseAd(type);
}

void ShowForm(game::GameContext& ctx, const std::string& name, QB::FormAction action, const QB::FormArgs& args) {
  if (QB::FormOpener* forms = Service(ctx, &Services::forms))
    forms->ShowForm(name, std::move(action), args);
  else
    spdlog::warn("no panel manager to show {}", name);
}

void CloseForm(game::GameContext& ctx, const std::string& name) {
  if (QB::FormOpener* forms = Service(ctx, &Services::forms)) forms->CloseForm(name);
}

void Tip(game::GameContext& ctx, const std::string& text) {
  if (TipPresenter* tips = Service(ctx, &Services::tips))
    tips->ShowTip(text);
  else
    spdlog::info("tip: {}", text);
}

bool ShowReward(game::GameContext& ctx, int code, int num, RewardCollect collect, const std::string& adPlace,
                int adFactor, int baseFactor) {
  RewardPopup* popup = Service(ctx, &Services::rewards);
  if (!popup) {
    spdlog::warn("no reward popup for code {} x{}", code, num);
    // The collect action is dropped without being run, so false means that nothing was granted.
    return false;
  }
  popup->Show(code, num, std::move(collect), adPlace, adFactor, baseFactor);
  return true;
}

void RefreshLobby(game::GameContext& ctx, int carId, int mapId) {
  auto& hook = ctx.gameData.hooks.refresh_lobby;
  if (hook) hook(carId, mapId);
}

void Save(game::GameContext& ctx) { ctx.gameData.SavePlayerData(); }

}  // namespace svc
}  // namespace rules
