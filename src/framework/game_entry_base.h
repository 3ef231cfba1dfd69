#pragma once
// The registry through which framework code reaches the application-wide services. It is a
// member of the game context (one per host, one per test), filled once at start-up by the
// game's entry object and never replaced afterwards. Slots of services this build does not have
// (data nodes, FSMs, procedures, network channels, hot-update scripts...) are left out.
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "framework/qb_enums.h"

namespace engine {
class AssetStore;
class Audio;
class Camera;
class Preferences;
class SceneManager;
class Time;
}  // namespace engine

namespace QB {

class EventPool;
class FormOpener;
class GameEntry;
class PlatformComponentBase;
class QBConfigComponent;
class QBLocalization;

class GameEntryBase {
 public:
  // Framework services.
  engine::Time* Base = nullptr;  // pause and resume (time scale), game speed
  EventPool* Event = nullptr;
  QBLocalization* Localization = nullptr;
  const engine::AssetStore* Resource = nullptr;
  engine::SceneManager* Scene = nullptr;
  engine::Preferences* Setting = nullptr;
  engine::Audio* Sound = nullptr;
  FormOpener* UI = nullptr;
  // Found in the first scene by the entry object.
  PlatformComponentBase* Platform = nullptr;
  QBConfigComponent* QBConfig = nullptr;
  engine::Ref<engine::Camera> UICamera;
  engine::Ref<engine::Camera> MainCamera;
  // The one entry object of the process (the first one wins).
  GameEntry* Entry = nullptr;

  // Empties the framework-service slots and Platform; the others stay.
  void Init();
  // Sets the current language of the localization service, then reloads the "Default"
  // dictionary through the configuration component.
  void SetLanguage(const std::string& language);
  // Restart and Quit first clear the UI utilities' caches; every type then goes to the
  // framework's own shutdown.
  void Shutdown(ShutdownType type);

  // Hooks of the host for Shutdown.
  std::function<void()> clearUiCaches;
  std::function<void(ShutdownType)> shutdown;
};

}  // namespace QB
