/*
 * Acts out the native side inside the running scene, answering calls with messages to the
 * NativeReceiver. InitSdk prepares the views and switches and starts the delay after which banners
 * count as ready. A show request passes through Show and a timer to ShowAdByUI, which reports the
 * ad as shown and then sends a final status: at once, or from FinishVideo when a video view is
 * open. Custom methods go to the local play services, whose answers also come back on a timer, and
 * events are written to a log file.
 */
#include "bridge/simulated_platform.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "bridge/ad_records.h"
#include "bridge/local_play_services.h"
#include "bridge/native_receiver.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/services.h"
#include "engine/core/time.h"
#include "engine/storage/writable_folder.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/qb_config_component.h"
#include "framework/qb_constant.h"

namespace QB {

namespace {

bool IsVideo(int32_t type) {
  return type == static_cast<int32_t>(AdsType::AT_Interstitial) ||
         type == static_cast<int32_t>(AdsType::AT_RewardVideo) ||
         type == static_cast<int32_t>(AdsType::AT_Reward_IntVideo);
}

// Native banners count as banners, so they too wait for readiness in Show.
bool IsBanner(int32_t type) {
  return type == static_cast<int32_t>(AdsType::AT_Banner_Top) ||
         type == static_cast<int32_t>(AdsType::AT_Banner_Bottom) ||
         type == static_cast<int32_t>(AdsType::AT_NativeBanner);
}

QBAdData Result(int32_t type, const std::string& placement, CallBackStatus status) {
  QBAdData r;
  r.mType = type;
  r.mPlaceId = placement;
  r.mStatus = static_cast<int32_t>(status);
  return r;
}

// Tolerates a missing view, label node or text component, so a custom view need not have a label.
void SetViewText(engine::GameObject* view, int32_t type) {
  if (!view) return;
  if (engine::GameObject* label = view->FindChild("Node/Text"))
    if (auto* text = label->GetComponent<engine::ui::Text>()) text->text = AdsTypeName(type);
}

}  // namespace

SimulatedPlatform::SimulatedPlatform(engine::Component& owner, NativeReceiver& receiver,
                                     const QBConfigComponent* config)
    : owner_(owner), receiver_(receiver), config_(config) {}

SimulatedPlatform::~SimulatedPlatform() = default;

// Built on the first custom method call. Without a configuration the device id falls back to
// "local"; the clock it receives counts milliseconds since the system clock's epoch.
LocalPlayServices& SimulatedPlatform::PlayServices() {
  if (!play_) {
    auto now = [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
    play_ = std::make_unique<LocalPlayServices>(
        owner_.services().data, config_ ? config_->DeviceUniqueIdentifier() : std::string("local"), now);
  }
  return *play_;
}

// The message name is copied into a string because the view it came from may no longer be valid
// when the timer fires.
void SimulatedPlatform::AnswerLater(std::string_view message, std::string json) {
  After(kShowDelay,
        [this, message = std::string(message), json = std::move(json)] { receiver_.OnNativeMessage(message, json); });
}

void SimulatedPlatform::CustomMethod(const std::string& name, const std::string& text) {
  PlayServices().Handle(name, &text, [this](std::string_view m, std::string j) { AnswerLater(m, std::move(j)); });
}

// Passes a null text where CustomMethod passes a pointer, so the services can tell an absent
// parameter from an empty one.
void SimulatedPlatform::CustomMethodWithoutText(const std::string& name) {
  PlayServices().Handle(name, nullptr, [this](std::string_view m, std::string j) { AnswerLater(m, std::move(j)); });
}

engine::GameObject* SimulatedPlatform::VideoView() const { return video_.Get(); }
engine::GameObject* SimulatedPlatform::BottomBannerView() const { return bottom_banner_.Get(); }
engine::GameObject* SimulatedPlatform::TopBannerView() const { return top_banner_.Get(); }

// Without a scene there are no timers, so the work runs inside this call and the returned id is
// empty. Callers must therefore be ready for `fn` to finish before they get the id. Otherwise the
// timer is asked to run on real time.
engine::TimerId SimulatedPlatform::After(double seconds, std::function<void()> fn) {
  engine::Scene* scene = owner_.GetScene();
  if (!scene) {
    fn();
    return {};
  }
  return scene->timers().After(seconds, std::move(fn), &owner_, /*real_time=*/true);
}

void SimulatedPlatform::CancelTimer(engine::TimerId id) {
  if (engine::Scene* scene = owner_.GetScene()) scene->timers().Cancel(id);
}

bool SimulatedPlatform::TimerActive(engine::TimerId id) const {
  engine::Scene* scene = owner_.GetScene();
  return scene && scene->timers().IsActive(id);
}

void SimulatedPlatform::Send(std::string_view method, const QBAdData& result) {
  receiver_.OnNativeMessage(method, AdDataToJson(result));
}

// Finds or makes one ad view. An object named in the configuration is returned untouched;
// otherwise a template is instantiated under the parent, stretched to fill it and left hidden
// until an ad is shown. Null means the view is not available, and the callers accept that.
engine::GameObject* SimulatedPlatform::SetUpView(std::string_view configKey, std::string_view templateName) {
  if (config_)
    if (engine::GameObject* given = config_->AdConfigObject(configKey)) return given;
  engine::Scene* scene = owner_.GetScene();
  engine::TemplateCache* templates = owner_.services().templates;
  if (!scene || !templates || !parent_) return nullptr;
  const engine::GameObject* tmpl = templates->Get(std::string(kTemplateFolder) + std::string(templateName));
  if (!tmpl) return nullptr;  // a view that never loaded is simply not shown
  engine::GameObject& view = scene->Instantiate(*tmpl, parent_.Get());
  view.transform().SetLocalScale(1.0f);
  view.transform().SetLocalPosition({0, 0, 0});
  if (auto* rect = view.GetComponent<engine::ui::RectTransform>()) rect->Stretch();
  view.SetActive(false);
  return &view;
}

void SimulatedPlatform::InitSdk(int32_t) {
  // Must come before the SetUpView calls, which make no template view without a parent.
  parent_ = owner_.gameObject().Root().FindChild(kViewParent);
  can_show_video_ = config_ && config_->AdConfigBool(QBConstant::Config::CanShowVideoView);
  can_show_banner_ = config_ && config_->AdConfigBool(QBConstant::Config::CanShowBannerView);
  if (can_show_banner_) {
    bottom_banner_ = SetUpView(QBConstant::Config::BottomBannerNode, "BottomBannerNode");
    top_banner_ = SetUpView(QBConstant::Config::TopBannerNode, "TopBannerNode");
  }
  if (can_show_video_) {
    video_ = SetUpView(QBConstant::Config::AdVideoViewNode, "VideoNode");
    if (engine::GameObject* v = video_.Get()) {
      // Each button ends the video with its own status: close counts as success, skip as skipped.
      // A button that is missing is passed over.
      auto wire = [&](const char* path, CallBackStatus status) {
        if (engine::GameObject* b = v->FindChild(path))
          if (auto* button = b->GetComponent<engine::ui::Button>())
            button->onClick.AddListener([this, status] { FinishVideo(status); });
      };
      wire("Node/CloseButton", CallBackStatus::CALL_SUCCESS);
      wire("Node/SkipButton", CallBackStatus::CALL_SKIPPED);
    }
  }
  // All three banner kinds become ready together; until then CheckAdByEdit answers false for them.
  After(kBannerDelayInit, [this] { bottom_ready_ = top_ready_ = native_ready_ = true; });
}

std::string SimulatedPlatform::GetChannel() { return config_ ? config_->ChannelName : std::string(); }

// Answers inside the call, without a delay, using the device id as the openid, or an empty one
// when there is no configuration.
void SimulatedPlatform::Login(int32_t) {
  NetLoginData login;
  login.openid = config_ ? config_->DeviceUniqueIdentifier() : std::string();
  receiver_.OnNativeMessage("LoginData", login.ToJson());
}

// The placement plays no part; availability depends on the kind alone.
bool SimulatedPlatform::CheckAdByEdit(int32_t type, const std::string&) const {
  switch (static_cast<AdsType>(type)) {
    case AdsType::AT_Banner_Top:
      return top_ready_;
    case AdsType::AT_Banner_Bottom:
      return bottom_ready_;
    case AdsType::AT_NativeBanner:
      return native_ready_;
    case AdsType::AT_Interstitial:
    case AdsType::AT_RewardVideo:
    case AdsType::AT_Reward_IntVideo:
      // With the video view switched off, a video is always available, since ShowAdByUI then
      // answers success without a view. With it switched on, the view must exist.
      return can_show_video_ ? static_cast<bool>(video_) : true;
    default:
      return true;
  }
}

void SimulatedPlatform::ShowAd(int32_t type, const std::string& placement, int32_t, int32_t) { Show(type, placement); }

void SimulatedPlatform::Show(int32_t type, const std::string& placement) {
  // Only banners are held back by readiness. Other kinds take the short delay below even if the
  // check would say no.
  if (IsBanner(type) && !CheckAdByEdit(type, placement)) {
    // Not ready yet: the newest request of this kind waits for the banner delay.
    if (auto it = show_timers_.find(type); it != show_timers_.end()) {
      CancelTimer(it->second);
      show_timers_.erase(it);
    }
    // Kept by kind so that a newer request or a close can cancel it. The entry stays after the
    // timer has fired, which is why CloseAdAdByEdit asks whether it is still active.
    show_timers_[type] = After(
        kBannerDelay, [this, type, placement] { ShowAdByUI(Result(type, placement, CallBackStatus::CALL_AD_SHOW)); });
    return;
  }
  After(kShowDelay, [this, type, placement] { ShowAdByUI(Result(type, placement, CallBackStatus::CALL_AD_SHOW)); });
}

// A request that cannot be parsed counts as not available.
bool SimulatedPlatform::CheckConfigAd(const std::string& requestJson) {
  auto request = AdParam::Parse(requestJson);
  return request && CheckAdByEdit(request->mType, request->mCpPlaceId);
}

void SimulatedPlatform::ShowConfigAd(const std::string& requestJson) {
  auto request = AdParam::Parse(requestJson);
  if (!request) {
    spdlog::error("simulated platform: an ad request that is not JSON: {}", requestJson);
    return;
  }
  Show(request->mType, request->mCpPlaceId);
}

void SimulatedPlatform::CloseConfigAd(const std::string& requestJson) {
  if (auto request = AdParam::Parse(requestJson)) CloseAdAdByEdit(request->mType);
}

void SimulatedPlatform::OnEventCount(const std::string& eventName, const std::string& paramJson) {
  // The file is opened on the first event and one attempt is made per object. Truncating it means
  // the log starts empty each time.
  if (!event_log_tried_) {
    event_log_tried_ = true;
    if (const engine::WritableFolder* data = owner_.services().data)
      event_log_.open(data->PathOf(kEventLogName), std::ios::binary | std::ios::trunc);
    if (!event_log_) spdlog::warn("simulated platform: the event log cannot be written; events are not kept");
  }
  // Covers both an open that failed and the absence of a data folder.
  if (!event_log_.is_open()) return;
  nlohmann::ordered_json line;
  line["event"] = eventName;
  if (paramJson.empty()) {
    line["params"] = nlohmann::json::object();
  } else {
    // Parameters that are valid JSON are nested as values, not as quoted text: event "win" with
    // {"level":3} at time 12.5 gives {"event":"win","params":{"level":3},"time":12.5}.
    auto params = nlohmann::json::parse(paramJson, nullptr, false);
    if (params.is_discarded())
      line["paramsText"] = paramJson;  // kept as sent
    else
      line["params"] = std::move(params);
  }
  const engine::Time* time = owner_.services().time;
  line["time"] = time ? time->GameTime() : 0.0;
  event_log_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Flushed after each event so that the lines already written are not left in the stream's buffer
  // if the program stops abruptly.
  event_log_.flush();
}

// Sends "AdStatusListen" with the status it was given, then "OnVideoAdReward" with the outcome.
// Receivers can rely on that order. For a video with a view, the second message waits for
// FinishVideo.
void SimulatedPlatform::ShowAdByUI(QBAdData result) {
  Send("AdStatusListen", result);
  const int32_t type = result.mType;
  if (IsVideo(type)) {
    engine::GameObject* view = can_show_video_ ? video_.Get() : nullptr;
    if (view) {
      SetViewText(view, type);
      view->SetActive(true);
      // Stored before the button check, because FinishVideo does nothing unless a video is
      // recorded as showing.
      showing_video_ = result;
      if (!view->FindChild("Node/CloseButton")) {
        spdlog::warn("simulated platform: the video view has no close button; it closes at once");
        FinishVideo(CallBackStatus::CALL_SUCCESS);
      }
      return;
    }
    // With no view to close, the video counts as watched to the end at once.
    result.mStatus = static_cast<int32_t>(CallBackStatus::CALL_SUCCESS);
    Send("OnVideoAdReward", result);
    return;
  }
  // Bottom and native banners share one strip, so showing either relabels the same view. Success
  // is sent whether or not a strip can be displayed.
  if (type == static_cast<int32_t>(AdsType::AT_Banner_Bottom) ||
      type == static_cast<int32_t>(AdsType::AT_NativeBanner)) {
    result.mStatus = static_cast<int32_t>(CallBackStatus::CALL_SUCCESS);
    Send("OnVideoAdReward", result);
    if (can_show_banner_) ShowStrip(bottom_banner_.Get(), type);
    return;
  }
  if (type == static_cast<int32_t>(AdsType::AT_Banner_Top)) {
    result.mStatus = static_cast<int32_t>(CallBackStatus::CALL_SUCCESS);
    Send("OnVideoAdReward", result);
    if (can_show_banner_) ShowStrip(top_banner_.Get(), type);
    return;
  }
  // A kind the simulation cannot show still gets a final answer, so nothing waits for it.
  spdlog::info("simulated platform: ad kind {} is not simulated; answering failure", AdsTypeName(type));
  result.mStatus = static_cast<int32_t>(CallBackStatus::CALL_FAILED);
  Send("OnVideoAdReward", result);
}

void SimulatedPlatform::ShowStrip(engine::GameObject* view, int32_t type) {
  if (!view) return;
  SetViewText(view, type);
  view->SetActive(true);
}

// Ends the video that is showing, if there is one; a second click on a button finds nothing
// recorded and sends no second reward.
void SimulatedPlatform::FinishVideo(CallBackStatus status) {
  if (!showing_video_) return;
  QBAdData result = *showing_video_;
  // Cleared before the message goes out, so a call back into this method while the receiver
  // handles it has no effect.
  showing_video_.reset();
  if (engine::GameObject* view = video_.Get()) view->SetActive(false);
  result.mStatus = static_cast<int32_t>(status);
  Send("OnVideoAdReward", result);
}

// Closes an ad kind, or withdraws a banner still waiting to be shown. A withdrawn banner sends
// neither a show nor a close message; in the other cases the close is reported after a delay.
void SimulatedPlatform::CloseAdAdByEdit(int32_t type) {
  bool close = true;
  if (auto it = show_timers_.find(type); it != show_timers_.end()) {
    // A banner that has not been shown yet is simply not shown; one that has is closed.
    close = !TimerActive(it->second);
    CancelTimer(it->second);
    show_timers_.erase(it);
  }
  // Reached with false only when a pending show was cancelled above, so no view was opened by it.
  if (!close) return;
  // The close result has an empty placement, since only the kind is known here.
  After(kCloseDelay, [this, type] {
    const QBAdData result = Result(type, {}, CallBackStatus::CALL_CLOSE);
    Send("AdStatusListen", result);
    CloseAdByUI(result);
  });
}

// Hides the strip that belongs to the kind; closing a native banner hides the bottom strip. Videos
// match neither branch and are hidden by FinishVideo instead.
void SimulatedPlatform::CloseAdByUI(const QBAdData& result) {
  if (!can_show_banner_) return;
  engine::GameObject* view = nullptr;
  if (result.mType == static_cast<int32_t>(AdsType::AT_Banner_Top))
    view = top_banner_.Get();
  else if (result.mType == static_cast<int32_t>(AdsType::AT_Banner_Bottom) ||
           result.mType == static_cast<int32_t>(AdsType::AT_NativeBanner))
    view = bottom_banner_.Get();
  if (view) view->SetActive(false);
}

}  // namespace QB
