#pragma once
// The platform of the desktop build: no native layer, but the same answers a phone's native side
// sends, through the bridge's inbound messages. Full-screen ads show a simulated video view (a
// panel with the ad kind's name, a close button that reports success and a skip button that
// reports a skip); banners show as strips at the bottom or the top of the screen; login answers
// with the device id; everything else answers with neutral values.
//
// The views come from the configuration's ad table ("AdVideoViewNode", "BottomBannerNode",
// "TopBannerNode") or else from the templates under "framework/EditADUI/", placed under the
// framework root's "Builtin/UI/UI Form Instances". Delays run on real time, so an ad asked for
// while the game is paused still shows.
//
// Leaderboards and saved games are kept in the writable folder and answered after the same short
// delay as the ads.
//
// Analytics events are appended to a local log in the writable folder, "events.jsonl", begun
// afresh at each start: one JSON object per line with the event name, its parameters and the
// game time, so a player or a tester can see what was sent.
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/ad_types.h"
#include "bridge/platform_interface.h"
#include "engine/core/object.h"
#include "engine/core/timers.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace QB {

class LocalPlayServices;
class NativeReceiver;
class QBConfigComponent;

class SimulatedPlatform : public PlatformInterface {
 public:
  static constexpr std::string_view kViewParent = "Builtin/UI/UI Form Instances";
  static constexpr std::string_view kTemplateFolder = "framework/EditADUI/";
  static constexpr double kBannerDelay = 0.01;
  static constexpr double kBannerDelayInit = 0.01;
  static constexpr double kShowDelay = 0.01;
  static constexpr double kCloseDelay = 0.01;
  static constexpr std::string_view kEventLogName = "events.jsonl";

  // `owner` is the bridge component: its scene runs the timers and holds the views; its root
  // object is the framework root. `config` may be null (no views, no channel name).
  SimulatedPlatform(engine::Component& owner, NativeReceiver& receiver, const QBConfigComponent* config);
  ~SimulatedPlatform() override;

  void InitSdk(int32_t type) override;
  bool IsIphoneX() override { return false; }
  std::string GetChannel() override;
  void Login(int32_t type) override;
  bool CheckAd(int32_t type, const std::string& placement) override { return CheckAdByEdit(type, placement); }
  void ShowAd(int32_t type, const std::string& placement, int32_t x, int32_t y) override;
  void CloseAd(int32_t type) override { CloseAdAdByEdit(type); }
  bool CheckConfigAd(const std::string& requestJson) override;
  void ShowConfigAd(const std::string& requestJson) override;
  void CloseConfigAd(const std::string& requestJson) override;
  void OnEventCount(const std::string& eventName, const std::string& paramJson) override;
  // Leaderboards and saved games are answered locally (local_play_services.h); other custom
  // methods do nothing here.
  void CustomMethod(const std::string& name, const std::string& text) override;
  void CustomMethodWithoutText(const std::string& name) override;
  LocalPlayServices& PlayServices();

  bool CheckAdByEdit(int32_t type, const std::string& placement = {}) const;
  void CloseAdAdByEdit(int32_t type);

  // The views, for tests and scripts (nullptr until set up).
  engine::GameObject* VideoView() const;
  engine::GameObject* BottomBannerView() const;
  engine::GameObject* TopBannerView() const;
  bool CanShowVideoView() const { return can_show_video_; }
  bool CanShowBannerView() const { return can_show_banner_; }

 private:
  void Show(int32_t type, const std::string& placement);
  void ShowAdByUI(QBAdData result);
  void CloseAdByUI(const QBAdData& result);
  void FinishVideo(CallBackStatus status);
  void Send(std::string_view method, const QBAdData& result);
  void AnswerLater(std::string_view message, std::string json);
  engine::TimerId After(double seconds, std::function<void()> fn);
  void CancelTimer(engine::TimerId id);
  bool TimerActive(engine::TimerId id) const;
  engine::GameObject* SetUpView(std::string_view configKey, std::string_view templateName);
  void ShowStrip(engine::GameObject* view, int32_t type);

  engine::Component& owner_;
  NativeReceiver& receiver_;
  const QBConfigComponent* config_;
  engine::Ref<engine::GameObject> parent_;
  engine::Ref<engine::GameObject> video_;
  engine::Ref<engine::GameObject> bottom_banner_;
  engine::Ref<engine::GameObject> top_banner_;
  bool bottom_ready_ = false;
  bool top_ready_ = false;
  bool native_ready_ = false;
  bool can_show_video_ = false;
  bool can_show_banner_ = false;
  std::map<int32_t, engine::TimerId> show_timers_;  // pending banner shows by ad kind
  std::optional<QBAdData> showing_video_;           // the ad the video view stands for
  std::unique_ptr<LocalPlayServices> play_;
  std::ofstream event_log_;
  bool event_log_tried_ = false;
};

}  // namespace QB
