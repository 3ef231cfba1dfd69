#pragma once
// The engine services a scene hands to its components. Non-owning; whoever runs the game
// (the app, or a test) owns them and fills in the ones it has. Unset services are nullptr.
namespace engine {

class Time;
class Random;
class AssetStore;
class WritableFolder;
class Preferences;
class ComponentRegistry;
class TemplateCache;
class SceneManager;
class Renderer;
class Input;
class Audio;
class TweenScheduler;
class Timers;
class Device;
class Clipboard;

struct Services {
  Time* time = nullptr;
  Random* random = nullptr;
  const AssetStore* assets = nullptr;
  const WritableFolder* data = nullptr;
  Preferences* preferences = nullptr;
  const ComponentRegistry* components = nullptr;
  TemplateCache* templates = nullptr;
  SceneManager* scenes = nullptr;
  Renderer* renderer = nullptr;
  Input* input = nullptr;
  Audio* audio = nullptr;
  TweenScheduler* tweens = nullptr;
  Timers* timers = nullptr;
  Device* device = nullptr;
  Clipboard* clipboard = nullptr;
  // The game's own context, for game modules that want one place to hang their services.
  void* game = nullptr;
};

}  // namespace engine
