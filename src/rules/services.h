#pragma once
// The services the progression rules reach outside the profile and the tables: the random draws,
// analytics, ads, forms, the toast, the reward popup and the text lookup. The app installs them once;
// a missing service makes its calls do nothing (an ad without an ad service answers as not
// available), so the rules run headless and in tests with only what a test cares about.
#include <functional>
#include <string>

#include "bridge/ad_requester.h"
#include "framework/form_opener.h"
#include "rules/menu_hooks.h"

class DataDotController;
namespace engine {
class Random;
}
class GameData;
struct PlayerData;

namespace rules {

struct Services {
  engine::Random* random = nullptr;        // the game's one seedable generator
  DataDotController* analytics = nullptr;  // the analytics facade
  QB::AdRequester* ads = nullptr;          // the platform bridge
  QB::FormOpener* forms = nullptr;         // the panel manager
  TipPresenter* tips = nullptr;            // the toast
  RewardPopup* rewards = nullptr;          // the reward popup
  // Text of a localization key in the current language; the key itself when absent.
  std::function<std::string(const std::string& key)> localize;
};

void InstallServices(const Services& services);
const Services& CurrentServices();

// Points the profile's hooks that these rules serve at them: the sign-in test, the "SignInPanel"
// prompt, the new-car / new-map counters and the first-launch event. The lobby refresh hook stays
// the menu's.
void ConnectProfileHooks(GameData& data);

// Helpers the rules share; each is safe without the service behind it.
namespace svc {
PlayerData* Profile();  // the loaded profile, or nullptr
std::string L(const std::string& key);
int Draw(int n);                 // uniform 0..n-1 (0 when n < 1)
DataDotController& Analytics();  // a silent facade when none is installed
void ShowAd(QB::AdsType type, const std::string& placement, QB::AdCallback callback);
void ShowForm(const std::string& name, QB::FormAction action, const QB::FormArgs& args);
void CloseForm(const std::string& name);
void Tip(const std::string& text);
bool ShowReward(int code, int num, RewardCollect collect, const std::string& adPlace, int adFactor, int baseFactor);
void RefreshLobby(int carId, int mapId);
void Save();
}  // namespace svc

// The toast texts of the rules.
inline constexpr const char* kTipVideoLoading = "Video is loading...";
inline constexpr const char* kTipMaxLevel = "升到最大等级";

}  // namespace rules
