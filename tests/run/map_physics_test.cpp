// What a map changes in the run's physics: the fuel cans thinning out as the course repeats,
// the ground's friction, and a pool's drag.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "run/fuel_can_spacing.h"
#include "run/terrain_curve.h"
#include "run/water.h"

namespace {

// Which of 8 cans along a copy of the piece stay, for a growth and a copy number.
std::vector<bool> Kept(float growth, int piece) {
  run::FuelCanSpacing spacing(growth);
  std::vector<bool> kept;
  for (int i = 0; i < 8; ++i) kept.push_back(spacing.Keep(piece));
  return kept;
}

TEST(FuelCanSpacing, KeepsAnEvenShareThatShrinksWithEveryRepeat) {
  const bool X = true, o = false;
  struct Case {
    float growth;
    int piece;
    std::vector<bool> kept;
  };
  for (const Case& c : {Case{0, 5, {X, X, X, X, X, X, X, X}},     // no growth: every can stays
                        Case{1, 0, {X, X, X, X, X, X, X, X}},     // the first piece is as authored
                        Case{1, 1, {o, X, o, X, o, X, o, X}},     // twice as far apart
                        Case{1, 2, {o, o, o, X, o, o, o, X}},     // four times
                        Case{0.5f, 1, {o, X, X, o, X, X, o, X}},  // 1.5 times: two of three
                        Case{-1, 3, {X, X, X, X, X, X, X, X}}})   // a negative growth counts as none
    EXPECT_EQ(Kept(c.growth, c.piece), c.kept) << c.growth << " piece " << c.piece;
}

std::unique_ptr<engine::Scene> PhysicsScene() {
  static engine::AssetStore assets({std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content"});
  engine::Services services;
  services.assets = &assets;
  auto scene = std::make_unique<engine::Scene>("Test", services);
  return scene;
}

void Step(engine::Scene& scene, int steps) {
  for (int i = 0; i < steps; ++i) {
    scene.RunFixedStep(0.02f);
    scene.RunEndOfFrame();
  }
}

TEST(CourseGround, TakesTheMapsFrictionAndKeepsTheDefaultOtherwise) {
  for (const float friction : {0.06f, 0.4f}) {
    auto scene = PhysicsScene();
    engine::GameObject& editor = scene->CreateGameObject("TerrainCurveNodesEditor");
    auto& curve = editor.AddComponent<run::TerrainCurve>();
    curve.nodes = {{-20, 20, 0}, {0, 20, 0}, {20, 20, 0}, {40, 20, 0}};
    curve.friction = friction;
    engine::GameObject* piece = curve.Create();
    ASSERT_NE(piece, nullptr);
    const auto* edge = piece->FindChild("Edge Collider")->GetComponent<engine::EdgeCollider2D>();
    ASSERT_NE(edge, nullptr);
    EXPECT_FLOAT_EQ(edge->EffectiveMaterial().Friction(), friction);
    // The default ground stays exactly as it was: no material of its own.
    EXPECT_EQ(edge->SharedMaterial() == nullptr, friction == 0.4f);
  }
}

TEST(Water, SlowsWhatCrossesItAndLeavesTheRestAlone) {
  auto speedAfterOneSecond = [](bool pool) {
    auto scene = PhysicsScene();
    engine::Physics2D::SetGravity(*scene, {0, 0});
    if (pool) {
      engine::GameObject& water = scene->CreateGameObject("Water");
      auto& box = water.AddComponent<engine::BoxCollider2D>();
      box.SetSize({100, 4});
      box.SetTrigger(true);
      water.AddComponent<run::Water>().drag = 1.0f;
    }
    engine::GameObject& ball = scene->CreateGameObject("Ball");
    auto& body = ball.AddComponent<engine::Rigidbody2D>();
    ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
    Step(*scene, 1);
    body.SetVelocity({10, 0});
    Step(*scene, 50);
    return body.Velocity().x;
  };
  EXPECT_NEAR(speedAfterOneSecond(false), 10.0f, 1e-3f);
  // A drag of 1 per second takes about 1 - 1/e of the speed in a second.
  EXPECT_NEAR(speedAfterOneSecond(true), 3.7f, 0.3f);
}

}  // namespace
