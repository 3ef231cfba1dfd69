#pragma once
// The services the progression rules reach outside the profile and the tables: the random draws,
// analytics, ads, forms, the toast, the reward popup and the text lookup. The host points its game
// context at them; a missing service makes its calls do nothing (an ad without an ad service
// answers as not available), so the rules run headless and in tests with only what a test cares
// about.
#include <functional>
#include <string>

#include "bridge/ad_requester.h"
#include "framework/form_opener.h"
#include "rules/menu_hooks.h"

namespace analytics {
class DataDotController;
}
namespace engine {
class Random;
}
namespace profile {
struct PlayerData;
}
namespace game {
class GameContext;
}

namespace rules {

struct Services {
  engine::Random* random = nullptr;                   // the game's one seedable generator
  analytics::DataDotController* analytics = nullptr;  // the analytics facade
  QB::AdRequester* ads = nullptr;                     // the platform bridge
  QB::FormOpener* forms = nullptr;                    // the panel manager
  TipPresenter* tips = nullptr;                       // the toast
  RewardPopup* rewards = nullptr;                     // the reward popup
  // Text of a localization key in the current language; the key itself when absent.
  std::function<std::string(const std::string& key)> localize;
};

// Points the profile's hooks that these rules serve at them: the sign-in test, the "SignInPanel"
// prompt, the new-car / new-map counters and the first-launch event. The lobby refresh hook stays
// the menu's.
void ConnectProfileHooks(game::GameContext& ctx);

// Helpers the rules share; each is safe without the service behind it.
namespace svc {
profile::PlayerData* Profile(game::GameContext& ctx);  // the loaded profile, or nullptr
std::string L(game::GameContext& ctx, const std::string& key);
int Draw(game::GameContext& ctx, int n);                          // uniform 0..n-1 (0 when n < 1)
analytics::DataDotController& Analytics(game::GameContext& ctx);  // a silent facade when none is installed
void ShowAd(game::GameContext& ctx, QB::AdsType type, const std::string& placement, QB::AdCallback callback);
void CloseAd(game::GameContext& ctx, QB::AdsType type);
void ShowForm(game::GameContext& ctx, const std::string& name, QB::FormAction action, const QB::FormArgs& args);
void CloseForm(game::GameContext& ctx, const std::string& name);
void Tip(game::GameContext& ctx, const std::string& text);
bool ShowReward(game::GameContext& ctx, int code, int num, RewardCollect collect, const std::string& adPlace,
                int adFactor, int baseFactor);
void RefreshLobby(game::GameContext& ctx, int carId, int mapId);
void Save(game::GameContext& ctx);
}  // namespace svc

// The toast texts of the rules.
inline constexpr const char* kTipVideoLoading = "Video is loading...";
inline constexpr const char* kTipMaxLevel = "升到最大等级";

}  // namespace rules
