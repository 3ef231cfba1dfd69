#pragma once
// What the run's pickups, hazards and banners share: the tween scheduler they animate with
// (the game's own, or one the scene keeps for itself when the host has none, as in headless
// runs). Their sounds and vibration go through menu::AudioManager, as every screen's do.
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

// Draws a piece that has lost its collider (a struck obstacle, a broken tree segment) behind the
// ground, so it sinks into the course instead of falling across it.
void DrawBehindGround(engine::GameObject& piece);

}  // namespace run
