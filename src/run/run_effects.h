#pragma once
// What the run's pickups, hazards and banners share: the tween scheduler they animate with
// (the game's own, or one the scene keeps for itself when the host has none, as in headless
// runs), sound effects and vibration (each only when switched on in the settings).
#include <string_view>

namespace engine {
class Component;
class GameObject;
class Scene;
class TweenScheduler;
}  // namespace engine

namespace run {

// Game-time tweens of the scene; never null for a scene.
engine::TweenScheduler& Tweens(engine::Scene& scene);
engine::TweenScheduler& Tweens(const engine::Component& c);

// A sound effect by its resource name ("sounds/coin"); silent without an audio device or with
// the sound switch off.
void PlaySound(const engine::Component& c, std::string_view sound);
// A short vibration when the vibration switch is on.
void Vibrate(const engine::Component& c);

// Draws a piece that has lost its collider (a struck obstacle, a broken tree segment) behind the
// ground, so it sinks into the course instead of falling across it.
void DrawBehindGround(engine::GameObject& piece);

}  // namespace run
