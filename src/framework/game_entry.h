#pragma once
// The game's entry object, on the framework root object of the first scene. When it wakes it
// fills the registry of the game context once: the configuration component of its child
// "QBConfig", the bridge component of its child "Platform" and the camera of the scene object
// "Main Camera". Any of them missing (or a bad configuration file) is a start-up error, kept in
// StartupError() for the host to stop on. A later entry object (a reloaded first scene) destroys
// itself and leaves the registry as it was.
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace QB {

class GameEntryBase;
class PlatformComponentBase;
class QBConfigComponent;

class GameEntry : public engine::ComponentT<GameEntry> {
 public:
  static constexpr std::string_view kConfigObject = "QBConfig";
  static constexpr std::string_view kPlatformObject = "Platform";
  static constexpr std::string_view kMainCameraObject = "Main Camera";

  explicit GameEntry(GameEntryBase* registry = nullptr) : registry_(registry) {}
  GameEntry(const GameEntry& o) : ComponentT<GameEntry>(o), registry_(o.registry_) {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Empty when start-up found everything it needs.
  const std::string& StartupError() const { return startup_error_; }
  bool IsTheEntry() const;

 private:
  void Fail(std::string message);

  GameEntryBase* registry_;
  std::string startup_error_;
};

}  // namespace QB
