/*
 * Carries the game's ad, login, custom-method, analytics and network requests to a native channel
 * and hands the answers back to the waiting callers. A callback is stored before the channel is
 * called: ads by placement, custom methods by callback name, login in a single slot.
 * OnNativeMessage picks a handler by message name, and the handler takes the callback out of its
 * store before running it. ShowAd consults the ad lock and the interstitial cool-down before a
 * request goes out, and OnVideoAdReward updates both as reports come in. No mutex guards this
 * state, so calls and answers must share one thread.
 */
#include "bridge/platform_component.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "bridge/gp_leaderboard_service.h"
#include "bridge/gp_save_game_service.h"
#include "bridge/simulated_platform.h"
#include "engine/audio/audio.h"
#include "engine/core/scene_loader.h"
#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "framework/game_entry_base.h"
#include "framework/qb_config_component.h"
#include "framework/qb_constant.h"

namespace QB {

namespace {

constexpr std::string_view kAdCallbackPrefix = "AD_";

std::string AdKey(const std::string& placement) { return std::string(kAdCallbackPrefix) + placement; }

}  // namespace

PlatformComponent::PlatformComponent(GameEntryBase* registry) : registry_(registry) {}

// A copy takes over the base, IsNativeBanner and the registry pointer only. The channel, waiting
// callbacks, ad lock and clocks start fresh, so two components never answer the same request.
PlatformComponent::PlatformComponent(const PlatformComponent& o)
    : ComponentT<PlatformComponent>(o), IsNativeBanner(o.IsNativeBanner), registry_(o.registry_) {}

PlatformComponent::~PlatformComponent() = default;

void PlatformComponent::Read(const nlohmann::json& fields, engine::LoadContext& ctx) {
  engine::Component::Read(fields, ctx);
  // An absent field keeps the current value; one of another type is reported and also leaves it
  // unchanged.
  if (auto it = fields.find("IsNativeBanner"); it != fields.end()) {
    if (it->is_boolean())
      IsNativeBanner = it->get<bool>();
    else
      ctx.Error("PlatformComponent: \"IsNativeBanner\" must be true or false");
  }
}

PlatformInterface& PlatformComponent::Channel() {
  // Built on first use, so a channel given through SetChannel before that is used instead. Passing
  // a null channel there makes the next call build the simulated one.
  if (!channel_)
    channel_ = std::make_unique<SimulatedPlatform>(*this, *this, registry_ ? registry_->QBConfig : nullptr);
  return *channel_;
}

double PlatformComponent::SecondsSinceStart() const {
  if (clock_.secondsSinceStart) return clock_.secondsSinceStart();
  return services().time ? services().time->RealTime() : 0.0;
}

int64_t PlatformComponent::NowMilliseconds() const {
  if (clock_.nowMilliseconds) return clock_.nowMilliseconds();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool PlatformComponent::IsLockedType(int32_t type) {
  switch (static_cast<AdsType>(type)) {
    case AdsType::AT_Interstitial:
    case AdsType::AT_RewardVideo:
    case AdsType::AT_FullScreenVideo:
    case AdsType::AT_Reward_IntVideo:
      return true;
    default:
      return false;
  }
}

void PlatformComponent::Answer(const AdCallback& callback, int32_t type, CallBackStatus status,
                               const std::string& placement) {
  if (!callback) return;
  QBAdData result;
  result.mType = type;
  result.mStatus = static_cast<int32_t>(status);
  result.mPlaceId = placement;
  callback(result);
}

void PlatformComponent::InitSdk(int32_t type) {
  // Once per process, whoever asks.
  if (is_init_) return;
  // Set before the call, so a request that comes back in from within the channel's InitSdk returns
  // at once.
  is_init_ = true;
  Channel().InitSdk(type);
}

bool PlatformComponent::CheckAd(AdsType type, const std::string& placement) {
  return Channel().CheckAd(static_cast<int32_t>(type), placement);
}

// Call this only while the lock is set. With mUnlockShowTime at 30, a lock set at 1,000,000 ms
// still holds at 1,029,999 ms (29.999 s) and is released at 1,030,000 ms. A zero mShowAdTime means
// no time was recorded, and the lock then holds.
bool PlatformComponent::ReleaseStaleLock() {
  const double locked = static_cast<double>(NowMilliseconds() - mShowAdTime) / 1000.0;
  if (mShowAdTime != 0 && locked >= mUnlockShowTime) {
    spdlog::warn("the ad lock is older than {} s ({} s); released by force", mUnlockShowTime, locked);
    mIsShowingAd = false;
    // The ad whose report never came is answered now, so its caller does not wait for ever.
    if (auto it = ad_callbacks_.find(AdKey(locked_placement_)); it != ad_callbacks_.end()) {
      // Taken out of the map before it runs, because the callback may ask for another ad and
      // change the map.
      AdCallback stale = std::move(it->second);
      ad_callbacks_.erase(it);
      Answer(stale, locked_type_, CallBackStatus::CALL_FAILED, locked_placement_);
    }
    return true;
  }
  spdlog::info("the ad lock is set (for {} s)", locked);
  return false;
}

void PlatformComponent::ShowAd(AdsType type, const std::string& placement, AdCallback callback, int32_t x, int32_t y) {
  const auto t = static_cast<int32_t>(type);
  // With ads skipped the caller is told of success at once, so a reward flow completes; the lock,
  // the cool-down and the channel are not touched.
  if (m_IsSkipAd) {
    Answer(callback, t, CallBackStatus::CALL_SUCCESS, placement);
    return;
  }
  // A stale lock is released here too: one lost final report must not block every full-screen
  // ad for the rest of the process.
  if (mIsShowingAd && IsLockedType(t) && !ReleaseStaleLock()) {
    spdlog::info("Ad is playing!");
    Answer(callback, t, CallBackStatus::CALL_FAILED, placement);
    return;
  }
  TestPlaceId = placement;
  // InterstitialCoolDown is a point in time, not a duration. After a report at 100 s it is 130, so
  // a request at 129 s is cancelled and one at 130 s passes.
  if (type == AdsType::AT_Interstitial && placement != kCoolDownExemptPlacement &&
      InterstitialCoolDown > SecondsSinceStart()) {
    spdlog::info("Interstitial Cool Down");
    Answer(callback, t, CallBackStatus::CALL_CANCEL, placement);
    return;
  }
  AdParamStruct request;
  request.mCpPlaceId = placement;
  request.mType = type;
  request.mPosX = x;
  request.mPosY = y;
  ShowConfigAd(request, std::move(callback));
}

void PlatformComponent::ShowConfigAd(const AdParamStruct& request, AdCallback callback) {
  const auto t = static_cast<int32_t>(request.mType);
  const bool locked = IsLockedType(t);
  // The lock is checked again because callers can enter here directly; coming from ShowAd, a stale
  // lock has already been released. The skip flag and the cool-down are checked in ShowAd only.
  if (locked && mIsShowingAd && !ReleaseStaleLock()) {
    Answer(callback, t, CallBackStatus::CALL_FAILED, request.mCpPlaceId);
    return;
  }
  // The callback and the lock must be in place before the channel call below, since a channel may
  // report from within it. Set afterwards, the lock would outlive an ad that is already over and
  // the report would find no callback.
  if (callback) ad_callbacks_[AdKey(request.mCpPlaceId)] = std::move(callback);
  if (locked) {
    mIsShowingAd = true;
    mShowAdTime = NowMilliseconds();
    // Kept so that ReleaseStaleLock knows whom to answer when no final report comes.
    locked_placement_ = request.mCpPlaceId;
    locked_type_ = t;
  }
  Channel().ShowConfigAd(AdParam::From(request).ToJson());
}

bool PlatformComponent::CheckConfigAd(const AdParamStruct& request) {
  // Asking whether an ad is ready carries no position or size.
  AdParam p = AdParam::From(request);
  p.mPosX = p.mPosY = p.mHeight = p.mWidth = 0;
  return Channel().CheckConfigAd(p.ToJson());
}

void PlatformComponent::CloseConfigAd(AdsType type, const std::string& placement) {
  AdParam p;
  p.mType = static_cast<int32_t>(type);
  p.mCpPlaceId = placement;
  Channel().CloseConfigAd(p.ToJson());
}

void PlatformComponent::Login(LoginCallback callback, int32_t type) {
  // The first waiting login callback stays.
  if (!login_callback_) login_callback_ = std::move(callback);
  // The request goes out even when an earlier callback is waiting; that earlier one receives the
  // next LoginData.
  Channel().Login(type);
}

void PlatformComponent::CustomMethod(const std::string& name, const std::string& text) {
  // LogNormal calls carry log text themselves, so they are not echoed into the log a second time.
  if (name.find("LogNormal") == std::string::npos) spdlog::debug("CustomMethod eventName: {} , param: {}", name, text);
  Channel().CustomMethod(name, text);
}

std::string PlatformComponent::CustomMethodByString(const std::string& name, const std::string& text) {
  spdlog::debug("CustomMethodByString call eventName: {} , paramJson: {}", name, text);
  std::string answer = Channel().CustomMethodByString(name, text);
  spdlog::debug("CustomMethodByString retString: {}", answer);
  return answer;
}

void PlatformComponent::CustomMethodByCallBack(const std::string& name, const std::string& text,
                                               const std::string& callBackName, CustomCallback callback) {
  // Registered first, as the channel may answer during the call. The answer is matched by its
  // "callBackName" field, so `text` has to lead the native side to send back this same name.
  AddCustomCallBack(callBackName, std::move(callback));
  CustomMethod(name, text);
}

void PlatformComponent::AddCustomCallBack(const std::string& name, CustomCallback callback) {
  DropStaleCustomCallbacks();
  // An empty callback registers nothing, and a name already waiting is replaced, with its waiting
  // time starting again.
  if (callback) custom_callbacks_[name] = {std::move(callback), SecondsSinceStart()};
}

// No timer runs this; it happens when a callback is added or an answer arrives. A callback
// registered at 10 s survives a sweep at 129 s and is dropped, without being called, by one at 130
// s.
void PlatformComponent::DropStaleCustomCallbacks() {
  const double now = SecondsSinceStart();
  for (auto it = custom_callbacks_.begin(); it != custom_callbacks_.end();) {
    if (now - it->second.since < kCustomCallbackTimeoutSeconds) {
      ++it;
      continue;
    }
    spdlog::warn("bridge: no answer under {} for {} s; its callback is dropped", it->first,
                 kCustomCallbackTimeoutSeconds);
    it = custom_callbacks_.erase(it);
  }
}

void PlatformComponent::SendEvent(const std::string& eventName, ParamTable* params, bool shushu) {
  // The mark is written into the caller's own table and stays there. It also means that an empty
  // table with `shushu` set is sent as an object with one entry, not as the empty text.
  if (params && shushu) (*params)["ShuShu"] = "true";
  Channel().OnEventCount(eventName, params && !params->empty() ? ParamJson(*params) : std::string());
}

void PlatformComponent::SendEvent(const std::string& eventName, const std::string& paramJson) {
  Channel().OnEventCount(eventName, paramJson);
}

PlatformComponent::ParamTable PlatformComponent::ParamDic() {
  if (param_pool_.empty()) return {};
  ParamTable table = std::move(param_pool_.front());
  param_pool_.erase(param_pool_.begin());
  return table;
}

void PlatformComponent::RecycleDic(ParamTable table) {
  static constexpr std::size_t kPoolSize = 20;
  // Cleared before pooling, so the next event cannot inherit entries from this one; a table beyond
  // the limit is simply destroyed.
  table.clear();
  if (param_pool_.size() < kPoolSize) param_pool_.push_back(std::move(table));
}

// Keys come out in sorted order. The texts must be valid UTF-8, because dump() throws on other
// bytes.
std::string PlatformComponent::ParamJson(const ParamTable& table) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : table) j[key] = value;
  return j.dump();
}

void PlatformComponent::RecordCustomException(const std::string& name, const std::string& reason,
                                              const std::string& stackTrace) {
  // Logged below error level on purpose: the crash-report sink listens to errors.
  spdlog::info("{}-{}: {}", name, reason, stackTrace);
  LogNormal(stackTrace);
  Channel().RecordCustomException(name, reason, stackTrace);
}

void PlatformComponent::OnNativeMessage(std::string_view method, std::string_view argument) {
  using Handler = void (PlatformComponent::*)(std::string_view);
  // A new inbound message needs a row here and a handler taking one string_view. The rows with
  // IgnoreMessage accept a message silently, where a name not in the table logs a warning.
  static constexpr std::pair<std::string_view, Handler> kMessages[] = {
      {"OnVideoAdReward", &PlatformComponent::OnVideoAdReward},
      {"AdStatusListen", &PlatformComponent::AdStatusListen},
      {"LoginData", &PlatformComponent::LoginData},
      {"PlatformCallBack", &PlatformComponent::PlatformCallBack},
      {"IsOpenDebug", &PlatformComponent::IsOpenDebug},
      {"GetTestConfig", &PlatformComponent::GetTestConfig},
      {"GetGameVersion", &PlatformComponent::GetGameVersion},
      {"FireBaseRemoteConfigData", &PlatformComponent::FireBaseRemoteConfigData},
      {"SimulateBackgroundAction", &PlatformComponent::SimulateBackgroundAction},
      {"EnterForeground", &PlatformComponent::EnterForegroundMessage},
      {"OnGetSnapshot", &PlatformComponent::OnGetSnapshot},
      {"OnGetMultipleSnapshots", &PlatformComponent::OnGetMultipleSnapshots},
      {"CatchException", &PlatformComponent::IgnoreMessage},
      {"BuylyCatchException", &PlatformComponent::IgnoreMessage},
  };
  for (const auto& [name, handler] : kMessages)
    if (name == method) return (this->*handler)(argument);
  spdlog::warn("bridge: unknown native message {} dropped", method);
}

void PlatformComponent::OnVideoAdReward(std::string_view json) {
  auto result = ParseAdData(json);
  if (!result) {
    spdlog::error("bridge: OnVideoAdReward with an answer that is not a JSON object: {}", json);
    return;
  }
  // Every interstitial report moves the cool-down, the show and click reports included: shown at
  // 40 s gives 70, and a final report at 55 s moves it to 85.
  if (result->mType == static_cast<int32_t>(AdsType::AT_Interstitial) && result->mPlaceId != kCoolDownExemptPlacement)
    InterstitialCoolDown = SecondsSinceStart() + kInterstitialCoolDownSeconds;
  const auto status = result->Status();
  // These two are interim reports; the lock and the callback stay for the final one.
  if (status == CallBackStatus::CALL_AD_SHOW || status == CallBackStatus::CALL_AD_CLICK) return;
  // Only the answer to a full-screen ad ends the lock; a banner's answer leaves it alone.
  if (IsLockedType(result->mType)) mIsShowingAd = false;
  // Finding no entry is normal: the request may have had no callback, or ReleaseStaleLock may have
  // answered it already.
  auto it = ad_callbacks_.find(AdKey(result->mPlaceId));
  if (it == ad_callbacks_.end()) return;
  // Moved out and erased before the call, so the callback can ask for the same placement again
  // without its new entry being erased.
  AdCallback callback = std::move(it->second);
  ad_callbacks_.erase(it);
  callback(*result);
}

void PlatformComponent::AdStatusListen(std::string_view json) {
  // This game reads the report and does nothing further with it.
  if (!ParseAdData(json)) spdlog::warn("bridge: AdStatusListen with an answer that is not a JSON object");
}

void PlatformComponent::LoginData(std::string_view json) {
  std::optional<NetLoginData> login;
  if (!json.empty()) {
    // An empty text and one that does not parse both end as a failed login, where the callback
    // receives null; only the second is logged as an error.
    login = NetLoginData::Parse(json);
    if (!login) spdlog::error("bridge: LoginData that is not a JSON object");
  }
  if (login) login->mState = CallBackStatus::CALL_SUCCESS;
  IsGPLogin = login.has_value();
  if (!login_callback_) return;
  LoginCallback callback = std::move(login_callback_);
  // A moved-from std::function has no defined content, so the slot is emptied explicitly. Doing it
  // before the call lets the callback start another login.
  login_callback_ = nullptr;
  // The record is a local, so the pointer is valid only during the call; a callback that needs it
  // later must copy it.
  callback(login ? &*login : nullptr);
}

void PlatformComponent::PlatformCallBack(std::string_view json) {
  // With exceptions turned off, bad JSON gives a discarded value, which fails the is_object test
  // below.
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  const auto name = doc.is_object() ? doc.find("callBackName") : doc.end();
  if (!doc.is_object() || name == doc.end() || !name->is_string()) {
    spdlog::error("bridge: PlatformCallBack without a callback name: {}", json);
    return;
  }
  const std::string callBackName = name->get<std::string>();
  spdlog::debug("DoCustomCallBack callBackName: {}, data: {}", callBackName, json);
  // Sweeping before the lookup makes the timeout hold for the answer itself: one that comes too
  // late finds no callback, even if nothing has swept since.
  DropStaleCustomCallbacks();
  auto it = custom_callbacks_.find(callBackName);
  if (it == custom_callbacks_.end()) {
    spdlog::info("bridge: no callback waits under {}; answer dropped", callBackName);
    return;
  }
  CustomCallback callback = std::move(it->second.callback);
  // Erased before the call, so the callback may register under the same name again.
  custom_callbacks_.erase(it);
  callback(std::string(json));
}

void PlatformComponent::GetTestConfig(std::string_view json) {
  const auto doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object()) {
    spdlog::error("bridge: GetTestConfig that is not a JSON object");
    return;
  }
  // A missing flag or one that is not a boolean keeps its present value, so a message can change
  // one flag alone.
  if (auto it = doc.find("IsGM"); it != doc.end() && it->is_boolean()) m_IsGM = it->get<bool>();
  if (auto it = doc.find("IsSkipAd"); it != doc.end() && it->is_boolean()) m_IsSkipAd = it->get<bool>();
}

}  // namespace QB

namespace QB {

void PlatformComponent::FireBaseRemoteConfigData(std::string_view json) {
  spdlog::info("RemoteConfig-{}", json);
  if (!remote_config_.Receive(json)) spdlog::error("bridge: remote configuration that is not a list of values");
}

void PlatformComponent::SimulateBackgroundAction(std::string_view flag) {
  spdlog::info("SimulateBackgroundAction{}", flag);
  engine::Time* time = registry_ ? registry_->Base : nullptr;
  engine::Audio* sound = registry_ ? registry_->Sound : nullptr;
  const bool background = flag == "1";
  // Without this, a second "1" would save the paused scale 0 and the muted sound as the values to
  // restore, and the game would stay frozen and silent on return.
  if (background == backgrounded_) return;  // a repeated message changes nothing
  backgrounded_ = background;
  if (background) {
    if (time) {
      saved_time_scale_ = time->TimeScale();
      time->SetTimeScale(0);
    }
    if (sound) {
      saved_music_muted_ = sound->MusicMuted();
      saved_effects_muted_ = sound->EffectsMuted();
      sound->SetMusicMuted(true);
      sound->SetEffectsMuted(true);
    }
    return;
  }
  // Restores what was saved instead of fixed defaults: a game running at scale 2 returns to 2, and
  // music the player had muted stays muted.
  if (time) time->SetTimeScale(saved_time_scale_);
  if (sound) {
    sound->SetMusicMuted(saved_music_muted_);
    sound->SetEffectsMuted(saved_effects_muted_);
  }
}

// The network seams read these members at each call, so a probe may be set before or after
// Network() is first used.
void PlatformComponent::SetNetworkProbe(std::function<void(std::function<void(bool)>)> probe,
                                        std::function<void()> stop) {
  probe_ = std::move(probe);
  stop_probe_ = std::move(stop);
}

NetworkWatch& PlatformComponent::Network() {
  if (!network_) {
    NetworkWatch::Seams seams;
    // With no device service the answer is 2, local network, so the game counts as online.
    seams.reachability = [this] { return services().device ? services().device->NetworkReachability() : 2; };
    seams.probe = [this](std::function<void(bool)> done) {
      if (probe_)
        probe_(std::move(done));
      else
        done(Network().GetNetWorkState() != EnumNetWorkState::No);
    };
    seams.stopProbe = [this] {
      if (stop_probe_) stop_probe_();
    };
    seams.schedule = [this](double seconds, std::function<void()> fn) {
      // The retry timer needs a scene; without one no retry is scheduled.
      if (GetScene()) After(seconds, std::move(fn));
    };
    seams.openCheckNet = [this] {
      // Read at each update, so a configuration that becomes available later takes effect; until
      // then the switch counts as off.
      return registry_ && registry_->QBConfig && registry_->QBConfig->CustomBool(QBConstant::Config::OpenCheckNet);
    };
    network_ = std::make_unique<NetworkWatch>(std::move(seams));
  }
  return *network_;
}

}  // namespace QB
