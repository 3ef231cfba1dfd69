#pragma once
// Draws every shape of the scene's physics world: the sandbox's only art, and a debugging aid
// for any scene. Ground chains are filled down below the screen; bodies are filled polygons
// and circles with a spoke so that turning wheels can be seen.
//
// JSON: {"type": "PhysicsDebugDraw", "sortingLayer": "Foreground", "order": 0,
//        "groundColor": [r, g, b], "edgeColor": [...], "bodyColor": [...], "wheelColor": [...],
//        "triggerColor": [r, g, b, a]}

#include "engine/render/renderable.h"

class b2Fixture;

namespace sandbox {

class PhysicsDebugDraw : public engine::ComponentT<PhysicsDebugDraw, engine::Renderable> {
 public:
  engine::Color groundColor{0.45f, 0.32f, 0.2f, 1.0f};
  engine::Color edgeColor{0.3f, 0.7f, 0.25f, 1.0f};
  engine::Color bodyColor{0.85f, 0.25f, 0.2f, 1.0f};
  engine::Color wheelColor{0.15f, 0.15f, 0.18f, 1.0f};
  engine::Color triggerColor{1.0f, 0.85f, 0.2f, 0.35f};

  void Read(const nlohmann::json& fields, engine::LoadContext& ctx) override;
  void Draw(engine::DrawContext& ctx) override;

 private:
  void DrawFixture(engine::DrawContext& ctx, const b2Fixture& f);
};

}  // namespace sandbox
