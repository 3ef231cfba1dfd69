#pragma once
// The platform bridge: the one object through which game code reaches the native platform, on
// the object "Platform" under the framework root. Outbound requests go to the native call
// channel (the simulated platform on the desktop); the native side answers through
// OnNativeMessage, which turns the answers into callbacks, flags and values.
//
// Ad scheduling: one full-screen ad (kinds 3, 4, 6, 12) at a time under the ad lock, a stale
// lock released after mUnlockShowTime seconds, and a 30-second cool-down between interstitials
// ("cp5" exempt). Every accepted request with a callback is answered exactly once.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bridge/ad_records.h"
#include "bridge/ad_requester.h"
#include "bridge/banner_book.h"
#include "bridge/native_receiver.h"
#include "bridge/network_watch.h"
#include "bridge/platform_interface.h"
#include "bridge/remote_config.h"
#include "engine/core/component.h"
#include "framework/platform_component_base.h"

namespace QB {

class GameEntryBase;
class GPLeaderboardService;
class GPSaveGameService;

class PlatformComponent : public engine::ComponentT<PlatformComponent>,
                          public PlatformComponentBase,
                          public AdRequester,
                          public NativeReceiver {
 public:
  using ParamTable = std::map<std::string, std::string>;
  using LoginCallback = std::function<void(const NetLoginData* login)>;
  using CustomCallback = std::function<void(const std::string& json)>;
  // The two clocks the ad rules read: seconds since the application started (real time, not
  // stretched by game speed) and the wall clock in milliseconds.
  // Callback names read the local clock in 100-nanosecond ticks since the year 1.
  struct Clock {
    std::function<double()> secondsSinceStart;
    std::function<int64_t()> nowMilliseconds;
    std::function<int64_t()> localTicks;
  };
  static constexpr double kInterstitialCoolDownSeconds = 30;
  static constexpr std::string_view kCoolDownExemptPlacement = "cp5";
  // A custom-method callback that has had no answer for this long is dropped.
  static constexpr double kCustomCallbackTimeoutSeconds = 120;

  explicit PlatformComponent(GameEntryBase* registry = nullptr);
  PlatformComponent(const PlatformComponent& o);
  ~PlatformComponent() override;

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;

  // Channel and clocks. The channel is made on first use: the simulated platform.
  PlatformInterface& Channel();
  void SetChannel(std::unique_ptr<PlatformInterface> channel) { channel_ = std::move(channel); }
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  // PlatformComponentBase
  bool IsDebug() const override { return is_debug_; }
  bool IsIphoneX() override { return Channel().IsIphoneX(); }
  void RecordCustomException(const std::string& name, const std::string& reason,
                             const std::string& stackTrace) override;

  // Ads. ShowAd is the AdRequester entry of the game.
  void InitSdk(int32_t type);
  bool CheckAd(AdsType type, const std::string& placement);
  void ShowAd(AdsType type, const std::string& placement, AdCallback callback) override {
    ShowAd(type, placement, std::move(callback), 0, 0);
  }
  void ShowAd(AdsType type, const std::string& placement, AdCallback callback, int32_t x, int32_t y);
  void ShowConfigAd(const AdParamStruct& request, AdCallback callback);
  bool CheckConfigAd(const AdParamStruct& request);
  void CloseConfigAd(AdsType type, const std::string& placement);
  void CloseAd(AdsType type) override { Channel().CloseAd(static_cast<int32_t>(type)); }

  void Login(LoginCallback callback, int32_t type);
  std::string GetChannel() { return Channel().GetChannel(); }
  void CustomMethod(const std::string& name, const std::string& text);
  std::string CustomMethodByString(const std::string& name, const std::string& text);
  void CustomMethodByCallBack(const std::string& name, const std::string& text, const std::string& callBackName,
                              CustomCallback callback);
  void AddCustomCallBack(const std::string& name, CustomCallback callback);
  void LogNormal(const std::string& text) { CustomMethod("LogNormal", text); }

  // Banners asked for per UI form: the form in front decides what shows (see banner_book.h).
  void SetChangeBannerCpPlaceId(const std::string& bannerId, const std::string& nativeId);
  std::string GetBannerCpPlaceId(AdsType type) const;
  void ShowBottomBanner(int32_t uiFormId, AdsType wanted, const std::string& sceneId = {}, int32_t gameCount = 0,
                        int32_t roundCount = 0, int32_t stage = 0);
  void NotShowBanner(int32_t uiFormId);
  void CloseBottomBanner(int32_t uiFormId);
  void ShowBanner(AdsType) {}
  BannerBook& Banners();

  // Leaderboards and saved games: custom native methods answered under a callback name of their
  // own ("LoadTopScores_{ticks}_{n}"); plain score submission is off in this game.
  void SubmitScore(int32_t, int64_t, const std::string&) {}
  void LeaderboardsData(int32_t) {}
  void GetMyScore() {}
  void LoadTopScores(int32_t type, const std::string& timeSpan, const std::string& collection, int32_t maxResults,
                     bool forceReload, CustomCallback callback);
  void LoadPlayerCenteredScores(int32_t type, const std::string& timeSpan, const std::string& collection,
                                int32_t maxResults, bool forceReload, CustomCallback callback);
  void SubmitScoreByCallBack(int32_t type, int64_t score, CustomCallback callback);
  void LoadCurrentPlayerScore(int32_t type, const std::string& timeSpan, const std::string& collection,
                              CustomCallback callback);
  void GetLeaderboardPlayIcon(const std::string& playerId, CustomCallback callback);
  void ShowSavedGamesUI() { Channel().CustomMethodWithoutText("ShowSavedGamesUI"); }
  void WriteSnapshot(const std::string& saveData, CustomCallback callback);
  void ResolvedSnapshot(bool isSaveConflict, CustomCallback callback);
  void LoadSnapshot(const std::string& saveName);
  void LoadSnapshotByPlayerId() { LoadSnapshot({}); }
  // "{method}_{local ticks}_{n}": n counts every name made, so two requests in one tick differ.
  std::string NewCallBackName(std::string_view method);
  // The typed services over the operations above, made on first use.
  GPLeaderboardService& Leaderboards();
  GPSaveGameService& SavedGames();

  // Analytics. With `shushu` the table is marked for the ShuShu service ("ShuShu" = "true");
  // no table or an empty one is sent as the empty text.
  void SendEvent(const std::string& eventName, ParamTable* params, bool shushu = false);
  void SendEvent(const std::string& eventName, const std::string& paramJson);
  void OnEventUserProperty(const std::string& name, const std::string& json) {
    Channel().OnEventUserProperty(name, json);
  }
  void OnUserProperty(const std::string& name, const std::string& json) { Channel().OnUserProperty(name, json); }
  // A parameter table from the pool (cleared), and back into it; the pool keeps up to 20.
  ParamTable ParamDic();
  void RecycleDic(ParamTable table);
  std::size_t PooledParamCount() const { return param_pool_.size(); }
  // A flat JSON object of texts.
  static std::string ParamJson(const ParamTable& table);

  // NativeReceiver: the inbound messages by name.
  void OnNativeMessage(std::string_view method, std::string_view argument) override;
  void OnVideoAdReward(std::string_view json);
  void AdStatusListen(std::string_view json);
  void LoginData(std::string_view json);
  void PlatformCallBack(std::string_view json);
  void IsOpenDebug(std::string_view flag) { is_debug_ = flag == "1"; }
  void GetTestConfig(std::string_view json);
  void GetGameVersion(std::string_view version) { GameVersion = std::string(version); }
  void FireBaseRemoteConfigData(std::string_view json);
  void SimulateBackgroundAction(std::string_view flag);
  void EnterForeground() { Network().UpdateNetWork(); }
  void OnGetSnapshot(std::string_view json);
  void OnGetMultipleSnapshots(std::string_view json);

  // Remote configuration values; 0, false or empty when there is no table or no entry.
  RemoteConfig& Config() { return remote_config_; }
  int32_t GetConfigInt(std::string_view key) { return remote_config_.GetInt(key); }
  int64_t GetConfigLong(std::string_view key) { return remote_config_.GetLong(key); }
  bool GetConfigBool(std::string_view key) { return remote_config_.GetBool(key); }
  double GetConfigDouble(std::string_view key) { return remote_config_.GetDouble(key); }
  std::string GetConfigStr(std::string_view key) { return remote_config_.GetStr(key); }
  std::string GetConfigJson(std::string_view key) { return remote_config_.GetJson(key); }
  int64_t GetConfigOldLong(std::string_view key) { return remote_config_.GetOldLong(key); }
  FBCData* GetFBCData(std::string_view key) { return remote_config_.Get(key); }

  // The network as the bridge last saw it. Without a probe from the network layer (no probe pages
  // configured) the probe answers with the device's reachability.
  NetworkWatch& Network();
  void SetNetworkProbe(std::function<void(std::function<void(bool)>)> probe, std::function<void()> stop = {});
  EnumNetWorkState GetNetWorkState() { return Network().GetNetWorkState(); }
  bool GetNetWorkIsOpen() { return Network().GetNetWorkIsOpen(); }

  bool IsGM() const { return m_IsGM; }
  bool IsSkipAd() const { return m_IsSkipAd; }
  bool IsShowingAd() const { return mIsShowingAd; }
  std::size_t WaitingCallbackCount() const { return ad_callbacks_.size(); }
  std::size_t WaitingCustomCallbackCount() const { return custom_callbacks_.size(); }

  // State of the ad rules (public as the native side and tests read it).
  double InterstitialCoolDown = 0;  // seconds since start before which no interstitial shows
  std::string GameVersion;
  bool IsNativeBanner = false;
  std::string TestPlaceId;
  int64_t mShowAdTime = 0;  // wall-clock ms when the ad lock was set
  float mUnlockShowTime = 30;
  bool mIsShowingAd = false;
  bool IsGPLogin = false;

 private:
  static bool IsLockedType(int32_t type);
  void EnterForegroundMessage(std::string_view) { EnterForeground(); }
  void IgnoreMessage(std::string_view) {}
  // A lock older than mUnlockShowTime is released (true); otherwise the lock holds.
  bool ReleaseStaleLock();
  double SecondsSinceStart() const;
  int64_t LocalTicks() const;
  // A custom method whose parameters are a flat JSON object of texts in the order given.
  using OrderedParams = std::initializer_list<std::pair<const char*, std::string>>;
  void LoadScores(const char* method, int32_t type, const std::string& timeSpan, const std::string& collection,
                  int32_t maxResults, bool forceReload, CustomCallback callback);
  void CustomMethodWithCallBackName(const std::string& name, std::string_view callBackMethod, OrderedParams params,
                                    CustomCallback callback);
  int64_t NowMilliseconds() const;
  static void Answer(const AdCallback& callback, int32_t type, CallBackStatus status, const std::string& placement);

  GameEntryBase* registry_;
  std::unique_ptr<PlatformInterface> channel_;
  Clock clock_;
  std::map<std::string, AdCallback, std::less<>> ad_callbacks_;  // under "AD_" + placement
  LoginCallback login_callback_;
  struct WaitingCustom {
    CustomCallback callback;
    double since = 0;  // seconds since start when registered
  };
  void DropStaleCustomCallbacks();
  std::map<std::string, WaitingCustom, std::less<>> custom_callbacks_;
  std::string locked_placement_;  // the placement and kind of the ad that set the lock
  int32_t locked_type_ = 0;
  RemoteConfig remote_config_;
  std::unique_ptr<NetworkWatch> network_;
  std::function<void(std::function<void(bool)>)> probe_;
  std::function<void()> stop_probe_;
  // Saved while the app is simulated as backgrounded.
  float saved_time_scale_ = 1;
  bool saved_music_muted_ = false;
  bool saved_effects_muted_ = false;
  bool backgrounded_ = false;
  bool is_debug_ = false;
  bool m_IsGM = false;
  bool m_IsSkipAd = false;
  bool is_init_ = false;
  std::vector<ParamTable> param_pool_;
  std::unique_ptr<BannerBook> banners_;
  std::unique_ptr<GPLeaderboardService> leaderboards_;
  std::unique_ptr<GPSaveGameService> saved_games_;
  uint64_t callback_sequence_ = 0;
};

}  // namespace QB
