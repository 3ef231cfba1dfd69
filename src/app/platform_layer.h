#pragma once
// The framework and the platform bridge of a running game, wired into its host: the framework
// registry and its event and localization services, the component types of the framework root,
// the start-up of the entry object in the first scene, the crash-report and local-file log sink,
// and the bridge as the game's ad requester.
//
// The first scene gets the framework root (the template "framework/QBFramework") unless it
// brings its own object "QBFramework"; either way the entry object then checks for "QBConfig",
// "Platform" and "Main Camera", and a missing one (or a bad configuration file) stops start-up.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analytics/data_dot_controller.h"
#include "analytics/event_sink.h"
#include "framework/dynamic_set_resolution.h"
#include "framework/event_pool.h"
#include "framework/game_entry_base.h"
#include "framework/qb_localization.h"

namespace engine {
class AssetStore;
class ComponentRegistry;
class Scene;
struct Services;
}  // namespace engine

namespace QB {
class PlatformComponent;
class QBLogHelper;
}  // namespace QB
namespace net {
class NetStack;
}

namespace app {

class PlatformLayer {
 public:
  static constexpr const char* kFrameworkRoot = "QBFramework";
  static constexpr const char* kFrameworkTemplate = "framework/QBFramework";

  // `registry` is the game context's; `configFile` empty: the configuration file the framework
  // root names.
  PlatformLayer(engine::ComponentRegistry& components, const engine::AssetStore& assets, QB::GameEntryBase& registry,
                std::filesystem::path configFile);
  ~PlatformLayer();
  PlatformLayer(const PlatformLayer&) = delete;
  PlatformLayer& operator=(const PlatformLayer&) = delete;

  // Fills the registry's service slots from the host's services and watches for the first scene.
  void Attach(engine::Services& services, const std::filesystem::path& logFolder);
  // After the first scene has loaded: empty when start-up found everything, else why not.
  std::string StartupError() const;
  // Once start-up succeeded: the log sink joins the default logger and the platform SDK starts.
  void Started();
  // Before the scenes go: the log sink leaves the logger. After they went: the registry keeps
  // nothing that points into this host.
  void Detach();
  void Release();
  // The application came back to the foreground / the window changed size: screen adaptation
  // runs again.
  void OnResume();
  void OnScreenResized();
  // Posted notifications are delivered once per frame, and the network moves on.
  void Frame();

  // Asks the bridge for an ad at `placement` ("cp1", "sp10", "ba2"...) and logs its answer: a
  // way for testers to see the simulated views.
  void AskForAd(const std::string& placement);

  // The game's analytics facade, sending through the bridge once start-up succeeded.
  analytics::DataDotController& Analytics() { return analytics_; }

  QB::GameEntryBase& Registry() { return registry_; }
  // The network services, once start-up succeeded.
  net::NetStack* Net() const { return net_.get(); }
  // The bridge of the entry object, once start-up succeeded.
  QB::PlatformComponent* Bridge() const;

 private:
  void OnSceneLoaded(engine::Scene& scene);

  void RescaleScreens();
  // The network services from the configuration, and the internet probe handed to the bridge.
  void StartNet(QB::PlatformComponent& bridge);

  // The desktop's screen for the resolution component: the renderer's output and the device's
  // memory. The desktop window belongs to the player, so a chosen size is logged, not forced.
  class DesktopScreen : public QB::ResolutionTarget {
   public:
    explicit DesktopScreen(PlatformLayer& layer) : layer_(layer) {}
    QB::ScreenSize Screen() const override;
    int MemoryMiB() const override;
    void SetResolution(int32_t width, int32_t height, bool fullScreen) override;

   private:
    PlatformLayer& layer_;
  };

  // Game events go to the bridge's SendEvent (without the ShuShu mark). Events reported before
  // the bridge is there (during the first scene's start-up) wait, and go first once it is.
  class BridgeEventSink : public analytics::EventSink {
   public:
    static constexpr std::size_t kMaxWaiting = 256;
    explicit BridgeEventSink(PlatformLayer& layer) : layer_(layer) {}
    void SendEvent(const std::string& eventName, const analytics::EventParams* params) override;
    void SendWaiting();

   private:
    void Send(QB::PlatformComponent& bridge, const std::string& eventName, const analytics::EventParams* params);
    PlatformLayer& layer_;
    std::vector<analytics::EventLog::Entry> waiting_;
  };

  QB::EventPool events_;
  QB::QBLocalization localization_;
  QB::GameEntryBase& registry_;
  std::shared_ptr<QB::QBLogHelper> log_helper_;
  BridgeEventSink sink_{*this};
  DesktopScreen screen_{*this};
  analytics::DataDotController analytics_{&sink_};
  engine::Services* services_ = nullptr;
  std::filesystem::path data_folder_;
  std::unique_ptr<net::NetStack> net_;
  bool first_scene_seen_ = false;
};

}  // namespace app
