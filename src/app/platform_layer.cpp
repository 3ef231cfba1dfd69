/*
 * Ties the host's services, the framework registry and the platform bridge together for one
 * running game. The constructor registers the component types, Attach fills the registry and waits
 * for the first scene, and that scene receives the framework root if it lacks one. Started then
 * connects logging, the SDK, the held-back analytics events and the network, after which Frame
 * runs them on. Detach comes before the scenes go and Release after. The bridge is looked up in
 * the registry at each use, so the code here has to cope with there being none.
 */
#include "app/platform_layer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

#include "bridge/platform_component.h"
#include "bridge/register_bridge.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/core/services.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/renderer.h"
#include "framework/game_entry.h"
#include "framework/qb_config_component.h"
#include "framework/qb_log_helper.h"
#include "net/net_stack.h"

namespace app {

// localization_ is handed events_ here, so events_ must stay declared before it in the class.
PlatformLayer::PlatformLayer(engine::ComponentRegistry& components, const engine::AssetStore& assets,
                             QB::GameEntryBase& registry, std::filesystem::path configFile)
    : localization_(assets, events_), registry_(registry) {
  QB::RegisterFrameworkComponents(components, registry_, configFile);
  // Runs when Init is called, not now: the bridge arrives with the first scene, so it is looked up
  // at that moment.
  analytics_.Sdk().SetInit([this] {
    if (QB::PlatformComponent* bridge = Bridge()) bridge->InitSdk(0);
  });
}

// Covers a host that stopped early. A repeated Detach finds net_ empty and the sink already gone
// from the logger.
PlatformLayer::~PlatformLayer() {
  Detach();
  Release();
}

// The registry belongs to someone else and must outlive this object. Its shutdown callback holds
// the host's input pointer, so it has to be cleared with the rest.
void PlatformLayer::Release() {
  registry_.Init();
  registry_.shutdown = nullptr;
  registry_.Entry = nullptr;
  registry_.QBConfig = nullptr;
}

// Only the address of services is kept, so they must stay alive as long as this layer uses them.
// Call this before the first scene loads, or a later scene would be taken for the first.
void PlatformLayer::Attach(engine::Services& services, const std::filesystem::path& logFolder) {
  services_ = &services;
  data_folder_ = logFolder;
  registry_.Base = services.time;
  registry_.Event = &events_;
  registry_.Localization = &localization_;
  registry_.Resource = services.assets;
  registry_.Scene = services.scenes;
  registry_.Setting = services.preferences;
  registry_.Sound = services.audio;
  engine::Input* input = services.input;
  // Only Quit does anything here; other shutdown types are ignored.
  registry_.shutdown = [input](QB::ShutdownType type) {
    if (type == QB::ShutdownType::Quit && input) input->RequestQuit();
  };
  log_helper_ = std::make_shared<QB::QBLogHelper>(registry_, logFolder);
  if (services.scenes) services.scenes->AddLoadedListener([this](engine::Scene& scene) { OnSceneLoaded(scene); });
}

// The flag is set before the root is looked for, so a missing template is logged once and not
// tried again with the next scene. StartupError has its own message for a registry left without an
// entry object.
void PlatformLayer::OnSceneLoaded(engine::Scene& scene) {
  if (first_scene_seen_) return;
  first_scene_seen_ = true;
  if (scene.FindHere(kFrameworkRoot)) return;  // the scene brings its own
  const engine::GameObject* root =
      services_ && services_->templates ? services_->templates->Get(kFrameworkTemplate) : nullptr;
  if (!root) {
    spdlog::error("this res not found: {}", kFrameworkTemplate);
    return;
  }
  scene.Instantiate(*root).SetName(kFrameworkRoot);
}

std::string PlatformLayer::StartupError() const {
  if (!registry_.Entry) return "the first scene has no framework root (\"QBFramework\" with a GameEntry)";
  return registry_.Entry->StartupError();
}

QB::PlatformComponent* PlatformLayer::Bridge() const {
  // An empty slot and a platform component of another type both give null.
  return dynamic_cast<QB::PlatformComponent*>(registry_.Platform);
}

void PlatformLayer::Started() {
  log_helper_->LogMessageReceived();
  auto& sinks = spdlog::default_logger()->sinks();
  // The search keeps a second call from adding the sink twice, which would log every message
  // twice.
  if (std::find(sinks.begin(), sinks.end(), log_helper_) == sinks.end()) sinks.push_back(log_helper_);
  analytics_.Sdk().Init();  // the menu's loading asks again; the bridge starts the SDK once
  sink_.SendWaiting();
  if (QB::PlatformComponent* bridge = Bridge()) StartNet(*bridge);
}

void PlatformLayer::StartNet(QB::PlatformComponent& bridge) {
  const QB::QBConfigComponent* config = registry_.QBConfig;
  if (!config) return;
  net::NetIdentity identity;
  // With the debug switch on, the configured id replaces the device's own.
  identity.deviceId = config->IsDebugDeviceID ? config->DebugDeviceUniqueID : config->DeviceUniqueIdentifier();
  identity.channel = bridge.GetChannel();
  identity.showNetLog = config->IsShowNetLog();
  // Must be set before UpdateNetWork below, as the probe callbacks work through net_.
  net_ = std::make_unique<net::NetStack>(*config, identity, data_folder_);
  if (net_->checkNet.HasTargets()) {
    bridge.SetNetworkProbe(
        [this](std::function<void(bool)> done) {
          // The bridge may keep this callback after Detach has dropped net_; the probe then
          // returns without calling done.
          if (!net_) return;
          net_->checkNet.StartDoCheckNet([done = std::move(done)](bool ok) {
            spdlog::info("network: the internet probe {}", ok ? "reached the internet" : "found no internet");
            done(ok);
          });
        },
        [this] {
          if (net_) net_->checkNet.StopCheckNet();
        });
  }
  // The network is judged at start as on every return to the foreground; the probe runs only
  // when "OpenCheckNet" is on (and asks the network only when probe pages are configured).
  bridge.Network().UpdateNetWork();
}

// Runs from the first frame on, while net_ exists only after Started has found a bridge and a
// configuration.
void PlatformLayer::Frame() {
  events_.Dispatch();
  if (net_) net_->Tick();
}

void PlatformLayer::AskForAd(const std::string& placement) {
  QB::PlatformComponent* bridge = Bridge();
  if (!bridge) return;
  // Whatever is not ba1, ba2 or a cp name falls through to a rewarded video, so "sp10" gets there
  // without a test of its own. Names should have passed IsAdPlacement first.
  const QB::AdsType type = placement == "ba1"              ? QB::AdsType::AT_NativeBanner
                           : placement == "ba2"            ? QB::AdsType::AT_Banner_Bottom
                           : placement.rfind("cp", 0) == 0 ? QB::AdsType::AT_Interstitial
                                                           : QB::AdsType::AT_RewardVideo;
  spdlog::info("asking for an ad at {}", placement);
  // The callback owns a copy of placement, since the answer can come after this call has returned.
  bridge->ShowAd(type, placement, [placement](const QB::QBAdData& result) {
    spdlog::info("the ad at {} answered status {}{}", placement, result.mStatus,
                 result.Succeeded() ? " (success)"
                 : result.Skipped() ? " (skipped)"
                                    : "");
  });
}

// Without a bridge the parameters are copied, because the caller's pointer need not outlive the
// call. hasParams keeps "no parameters" apart from an empty set. Once kMaxWaiting events are held,
// the newest is dropped and the older ones stay.
void PlatformLayer::BridgeEventSink::SendEvent(const std::string& eventName, const analytics::EventParams* params) {
  QB::PlatformComponent* bridge = layer_.Bridge();
  if (!bridge) {
    if (waiting_.size() < kMaxWaiting)
      waiting_.push_back({eventName, params != nullptr, params ? *params : analytics::EventParams{}});
    else
      spdlog::warn("analytics: {} dropped; the platform bridge never came", eventName);
    return;
  }
  // Held events go first, so the bridge sees them in the order they were reported.
  SendWaiting();
  Send(*bridge, eventName, params);
}

void PlatformLayer::BridgeEventSink::SendWaiting() {
  QB::PlatformComponent* bridge = layer_.Bridge();
  if (!bridge) return;
  // The list is emptied before the first send, so an event reported from inside Send cannot send
  // the same entries again.
  for (const analytics::EventLog::Entry& e : std::exchange(waiting_, {}))
    Send(*bridge, e.name, e.hasParams ? &e.params : nullptr);
}

void PlatformLayer::BridgeEventSink::Send(QB::PlatformComponent& bridge, const std::string& eventName,
                                          const analytics::EventParams* params) {
  // The bridge gets a pointer to this local copy, which ends with the call; null parameters are
  // passed on as null.
  QB::PlatformComponent::ParamTable table;
  if (params) table = *params;
  bridge.SendEvent(eventName, params ? &table : nullptr, false);
}

void PlatformLayer::OnResume() { RescaleScreens(); }

void PlatformLayer::OnScreenResized() { RescaleScreens(); }

void PlatformLayer::RescaleScreens() {
  // Nothing to rescale before Attach. After it, every scene the manager lists is searched, not
  // just the newest.
  if (!services_ || !services_->scenes) return;
  for (engine::Scene* scene : services_->scenes->Scenes())
    for (QB::DynamicSetResolution* scaler : scene->FindObjectsOfType<QB::DynamicSetResolution>())
      scaler->OnApplicationResume(screen_);
}

// Without a renderer the size is a default ScreenSize.
QB::ScreenSize PlatformLayer::DesktopScreen::Screen() const {
  const engine::Renderer* r = layer_.services_ ? layer_.services_->renderer : nullptr;
  return r ? QB::ScreenSize{r->Width(), r->Height()} : QB::ScreenSize{};
}

// 0 stands for no device.
int PlatformLayer::DesktopScreen::MemoryMiB() const {
  const engine::Device* d = layer_.services_ ? layer_.services_->device : nullptr;
  return d ? d->MemoryMiB() : 0;
}

void PlatformLayer::DesktopScreen::SetResolution(int32_t width, int32_t height, bool fullScreen) {
  spdlog::info("screen adaptation chose {}x{}{}; the desktop window keeps its size", width, height,
               fullScreen ? " full screen" : "");
}

// net_ goes before the early return, so it is dropped even if Attach never made a log helper. The
// default logger is shared by the process and would otherwise keep the sink alive and writing.
void PlatformLayer::Detach() {
  net_.reset();  // before the bridge goes with the scenes
  if (!log_helper_) return;
  auto& sinks = spdlog::default_logger()->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), log_helper_), sinks.end());
}

}  // namespace app
