// The run's rules seen from outside, on the real play scenes: the fuel glide, the stuck timer,
// the course growing and shrinking, flips and air time, and a frozen clock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "profile/game_data.h"
#include "run/game_play.h"
#include "run/head.h"
#include "run/my_car_controller.h"
#include "run/terrain.h"
#include "scenario_support.h"

namespace {

run::GamePlay* Play(engine::Scene& s) { return run::GamePlay::Instance(s); }

// Moves every body of the spawned vehicle (the tree holding "Body") by `by`, keeping velocities.
void MoveVehicle(engine::Scene& s, engine::Vec2 by) {
  engine::GameObject* body = s.Find("Body");
  if (!body || !body->Parent()) return;
  for (engine::Rigidbody2D* rb : body->Parent()->GetComponentsInChildren<engine::Rigidbody2D>(true))
    rb->SetPosition(rb->Position() + by);
}

// Takes the pickups and hazards out of a scene before its run starts.
void ClearItems(engine::Scene& s) {
  if (engine::GameObject* items = s.Find("items"))
    while (items->ChildCount() > 0) s.DestroyImmediate(*items->Child(0));
}

class RunRules : public ::testing::Test {
 protected:
};

TEST_F(RunRules, FuelRunsOutThenTheGlideEndsTheRun) {
  auto o = ScenarioOptions(1, 0, "gas", 0);
  o.limitSeconds = 120;
  o.onStart = ClearItems;  // no fuel cans to refill it, no clay to burn it faster
  float fuelTime = 0, fuelAtHalf = -1;
  bool overSeenWhileGliding = false;
  o.onFrame = [&](engine::Scene& s) {
    run::GamePlay* p = Play(s);
    if (!p || !p->carController) return;
    fuelTime = p->carController->fuelTime;
    const double t = s.time().GameTime();
    if (fuelAtHalf < 0 && t >= fuelTime / 2) fuelAtHalf = p->fuel;
    if (p->isGameOver && p->endReason == run::GamePlay::EndReason::None) overSeenWhileGliding = true;
  };
  const run::HeadlessResult r = app::RunHeadless(o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.reason, "fuel");
  EXPECT_EQ(r.racingData.fuel, 0) << "the first fill is not counted";
  EXPECT_NEAR(fuelAtHalf, fuelTime / 2, 0.1);
  EXPECT_TRUE(overSeenWhileGliding) << "the run glides before it ends";
  // Tank, 3 s of glide, 4 s until the results.
  EXPECT_NEAR(r.seconds, fuelTime + 3 + 4, 0.1);
  // The record is taken when the run ends; the vehicle may still roll a little until the results.
  EXPECT_NEAR(r.racingData.distance, std::round((r.furthestX - 15) * 0.5f), 1.0f);
}

TEST_F(RunRules, HoldingGasAgainstAWallEndsAsStuck) {
  auto o = ScenarioOptions(1, 0, "gas", 60);
  bool placed = false;
  o.onFrame = [&](engine::Scene& s) {
    if (placed || !s.Find("Body")) return;
    placed = true;
    engine::GameObject& wall = s.CreateGameObject("Wall");
    wall.transform().SetPosition({19.5f, 25, 0});
    wall.AddComponent<engine::BoxCollider2D>().SetSize({1, 30});
  };
  const run::HeadlessResult r = app::RunHeadless(o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.reason, "stuck");
  // 15 s pressing (after settling onto the ground), then 4 s until the results.
  EXPECT_GT(r.seconds, 19.0);
  EXPECT_LT(r.seconds, 23.0);
  EXPECT_LT(r.furthestX, 19.5f);
}

TEST_F(RunRules, CourseGrowsAheadAndOldPiecesGo) {
  auto o = ScenarioOptions(1, 0, "idle", 20);
  o.onStart = ClearItems;
  std::size_t mostPieces = 0;
  float pieceLength = 0, lastLength = 0;
  int teleports = 0;
  o.onFrame = [&](engine::Scene& s) {
    run::GamePlay* p = Play(s);
    if (!p || !p->car) return;
    pieceLength = p->terrainClone ? p->terrainLength : pieceLength;
    // The jumps can bury the driver's head in a hill: that must not end this run.
    if (engine::GameObject* h = s.Find("head"))
      if (auto* head = h->GetComponent<run::Head>()) head->isHit = true;
    const auto pieces = s.FindObjectsOfType<run::Terrain>();
    mostPieces = std::max(mostPieces, pieces.size());
    // Carry the vehicle forward 50 units a frame, resting on top of the course.
    if (s.time().FrameCount() % 2 == 0 && teleports < 400) {
      MoveVehicle(s, {50, 0});
      ++teleports;
    }
    for (run::Terrain* t : pieces) {
      const float end = t->transform().Position().x + t->terrainLength;
      EXPECT_GE(end, p->car->transform().Position().x - 150 - 60) << "a piece far behind is still there";
    }
    lastLength = p->terrainLength;
  };
  const run::HeadlessResult r = app::RunHeadless(o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_GT(r.furthestX, 15000.0f);
  EXPECT_GT(lastLength, r.furthestX + 100 - 1) << "the course always reaches 100 units ahead";
  EXPECT_LE(mostPieces, 4u) << "only a few pieces alive at a time";
  EXPECT_GE(mostPieces, 2u);
}

TEST_F(RunRules, AFullTurnInTheAirCountsTwoHalfTurnsAndAirTimeCountsSteps) {
  auto o = ScenarioOptions(1, 0, "gas", 12);
  bool lifted = false;
  float turned = 0, lastRotation = 0;
  double airborne = 0, longestAir = 0;
  o.onFrame = [&](engine::Scene& s) {
    run::GamePlay* p = Play(s);
    if (!p || !p->carController || !p->carController->rigid) return;
    run::MyCarController& c = *p->carController;
    const float rot = c.rigid->Rotation();
    if (!lifted && s.time().GameTime() > 0.5) {
      lifted = true;
      MoveVehicle(s, {0, 60});
      lastRotation = rot;
      return;
    }
    if (!lifted) return;
    if (c.canRotate && c.airtime > 0) {
      turned += rot - lastRotation;
      airborne = c.airtime;
      longestAir = std::max(longestAir, airborne);
    }
    lastRotation = rot;
  };
  const run::HeadlessResult r = app::RunHeadless(o);
  ASSERT_TRUE(r.ok) << r.error;
  // Gas in the air turns the nose up: back flips only, one per ~160 degrees turned.
  std::printf("turned %.0f in %.2f s of air: backflip %d, airtime %.0f\n", turned, longestAir, r.racingData.backflip,
              r.racingData.airtime);
  EXPECT_EQ(r.racingData.flip, 0);
  EXPECT_GE(turned, 340.0f);
  EXPECT_EQ(r.racingData.backflip, static_cast<int>(turned / 160.0f)) << "turned " << turned;
  // One jump; its steps are the half seconds beyond the first second in the air.
  EXPECT_EQ(r.racingData.jump, 1);
  EXPECT_NEAR(r.racingData.airtime, std::max(std::floor((longestAir - 1) * 2), 1.0), 1.0) << longestAir;
}

TEST_F(RunRules, TimeScaleZeroFreezesTheRun) {
  auto o = ScenarioOptions(1, 0, "gas", 0);
  o.limitSeconds = 8;
  engine::Vec3 frozenAt{};
  float frozenFuel = 0, frozenLength = 0;
  int frozenFrames = 0;
  o.onFrame = [&](engine::Scene& s) {
    run::GamePlay* p = Play(s);
    if (!p || !p->car) return;
    const double t = s.time().GameTime();
    if (frozenFrames == 0 && t >= 5) {
      p->OnPauseOpen();
      frozenAt = p->car->transform().Position();
      frozenFuel = p->fuel;
      frozenLength = p->terrainLength;
      frozenFrames = 1;
      return;
    }
    if (frozenFrames > 0 && frozenFrames < 200) {
      ++frozenFrames;
      EXPECT_EQ(s.time().TimeScale(), 0.0f);
      EXPECT_EQ(p->car->transform().Position(), frozenAt);
      EXPECT_EQ(p->fuel, frozenFuel);
      EXPECT_EQ(p->terrainLength, frozenLength);
      if (frozenFrames == 200) p->OnPauseResume();
    }
  };
  const run::HeadlessResult r = app::RunHeadless(o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(frozenFrames, 200);
  EXPECT_EQ(r.reason, "time");
  EXPECT_GT(r.frames, 200 + 8 * 60 - 5);
}

}  // namespace
