#include "rules/services.h"

#include <spdlog/spdlog.h>

#include "analytics/data_dot_controller.h"
#include "engine/core/random.h"
#include "profile/game_data.h"
#include "rules/sign_in.h"

namespace rules {
namespace {

struct Installed {
  Services services;
  engine::Random fallbackRandom{20240101};
  DataDotController silentAnalytics;
};

Installed g_installed;

Installed& Current() { return g_installed; }

}  // namespace

void InstallServices(const Services& services) { Current().services = services; }
const Services& CurrentServices() { return Current().services; }

void ConnectProfileHooks(GameData& data) {
  data.hooks.today_sign_in = [] { return DBTool::TodaySignIn(); };
  data.hooks.open_sign_in_panel = [] { svc::ShowForm("SignInPanel", {}, {}); };
  data.hooks.new_car = [](int) {
    if (PlayerData* p = svc::Profile()) svc::Analytics().NewCar(p->dataDot);
  };
  data.hooks.new_map = [](int) {
    if (PlayerData* p = svc::Profile()) svc::Analytics().NewMap(p->dataDot);
  };
  data.hooks.log_event = [](std::string_view event) { svc::Analytics().LogEvent(std::string(event)); };
}

namespace svc {

PlayerData* Profile() {
  auto& data = GameData::Instance();
  return data.playerData ? &*data.playerData : nullptr;
}

std::string L(const std::string& key) {
  const auto& localize = Current().services.localize;
  return localize ? localize(key) : key;
}

int Draw(int n) {
  if (n < 1) return 0;
  engine::Random* random = Current().services.random;
  if (!random) random = &Current().fallbackRandom;
  return random->Range(0, n);
}

DataDotController& Analytics() {
  DataDotController* analytics = Current().services.analytics;
  return analytics ? *analytics : Current().silentAnalytics;
}

void ShowAd(QB::AdsType type, const std::string& placement, QB::AdCallback callback) {
  if (QB::AdRequester* ads = Current().services.ads) {
    ads->ShowAd(type, placement, std::move(callback));
    return;
  }
  spdlog::warn("no ad service for {}", placement);
  if (!callback) return;
  QB::QBAdData result;
  result.mType = static_cast<int32_t>(type);
  result.mStatus = static_cast<int32_t>(QB::CallBackStatus::CALL_FALIED);
  result.mPlaceId = placement;
  callback(result);
}

void ShowForm(const std::string& name, QB::FormAction action, const QB::FormArgs& args) {
  if (QB::FormOpener* forms = Current().services.forms)
    forms->ShowForm(name, std::move(action), args);
  else
    spdlog::warn("no panel manager to show {}", name);
}

void CloseForm(const std::string& name) {
  if (QB::FormOpener* forms = Current().services.forms) forms->CloseForm(name);
}

void Tip(const std::string& text) {
  if (TipPresenter* tips = Current().services.tips)
    tips->ShowTip(text);
  else
    spdlog::info("tip: {}", text);
}

bool ShowReward(int code, int num, RewardCollect collect, const std::string& adPlace, int adFactor, int baseFactor) {
  RewardPopup* popup = Current().services.rewards;
  if (!popup) {
    spdlog::warn("no reward popup for code {} x{}", code, num);
    return false;
  }
  popup->Show(code, num, std::move(collect), adPlace, adFactor, baseFactor);
  return true;
}

void RefreshLobby(int carId, int mapId) {
  auto& hook = GameData::Instance().hooks.refresh_lobby;
  if (hook) hook(carId, mapId);
}

void Save() { GameData::Instance().SavePlayerData(); }

}  // namespace svc
}  // namespace rules
