#include "run/run_effects.h"

#include <memory>

#include "engine/core/component.h"
#include "engine/core/fixed_step_system.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

namespace run {
namespace {

// A scheduler owned by the scene (systems live as long as the scene) and ticked after Update.
class SceneTweens final : public engine::FixedStepSystem {
 public:
  explicit SceneTweens(engine::Scene& scene) : tweens(scene.time()) {}
  void Step(float) override {}
  engine::TweenScheduler tweens;
};

}  // namespace

engine::TweenScheduler& Tweens(engine::Scene& scene) {
  if (engine::TweenScheduler* own = scene.services().tweens) return *own;
  if (auto* s = scene.FindSystem<SceneTweens>()) return s->tweens;
  SceneTweens& s = scene.AddSystem<SceneTweens>(scene);
  engine::TweenScheduler* tw = &s.tweens;
  scene.AddPhaseHook(engine::Scene::Phase::AfterUpdate, [tw] { tw->Tick(); });
  return s.tweens;
}

engine::TweenScheduler& Tweens(const engine::Component& c) { return Tweens(*c.GetScene()); }

void DrawBehindGround(engine::GameObject& piece) {
  // Pickups and hazards draw at orders 1..9 over the course strips' 0; the backdrop has a layer of
  // its own. Shifting by 10 keeps the piece's own stacking (a crown over its trunk).
  constexpr int kShift = 10;
  for (engine::SpriteRenderer* sprite : piece.GetComponentsInChildren<engine::SpriteRenderer>())
    if (sprite->order >= 0) sprite->order -= kShift;
}

}  // namespace run
