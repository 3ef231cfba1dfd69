// Small rules of the run on their own: the fuel bar colour, the camera zoom and hold point, the
// background shift, the air-time reward ladder, the pedals, and a piece removed behind the car.
#include <gtest/gtest.h>

#include "analytics/data_dot_controller.h"
#include "analytics/event_sink.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "game/game_context.h"
#include "profile/player_data.h"
#include "run/background_scroll.h"
#include "run/game_play.h"
#include "run/my_car_controller.h"
#include "run/my_car_input.h"
#include "run/shake_camera.h"
#include "run/smooth_follow_2d.h"
#include "run/terrain.h"

namespace {

// Checks small rules of the run, mostly by calling static functions with plain numbers and no
// scene. The pedal, course-piece and camera-shake tests build a small scene by hand and step its
// update themselves, so the number of frames is fixed. The analytics test hands the controller its
// own event log and reads back what was sent.
TEST(FuelBar, BlendsEmptyThirdAndFull) {
  const std::vector<engine::Color> c{{1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}};
  EXPECT_EQ(run::GamePlay::FuelBarColor(c, 0), c[0]);
  EXPECT_EQ(run::GamePlay::FuelBarColor(c, 0.33f), c[1]);
  EXPECT_EQ(run::GamePlay::FuelBarColor(c, 1), c[2]);
  // 0.66 lies about halfway between the stops at 0.33 and 1: a linear blend gives red 1 - 0.33 /
  // 0.67, about 0.507, inside the tolerance.
  const engine::Color half = run::GamePlay::FuelBarColor(c, 0.66f);
  EXPECT_NEAR(half.r, 0.5f, 0.01f);
  EXPECT_EQ(run::GamePlay::FuelBarColor({}, 0.5f), engine::Color::White());
}

TEST(CameraFollow, ZoomSettlesWithSpeedAndCloseUp) {
  struct Case {
    float speed;
    bool closeup;
    float settles;
  };
  for (const Case c : {Case{0, false, 16}, Case{20, false, 18}, Case{20, true, 10}}) {
    float size = 12;
    // Each size is fed back in, so this checks where the zoom comes to rest, not how fast.
    // Starting at 12 it must grow to 16 or 18 but shrink to 10.
    for (int i = 0; i < 400; ++i) size = run::SmoothFollow2D::NextSize(size, c.speed, c.closeup);
    EXPECT_NEAR(size, c.settles, 1e-3) << c.speed << " " << c.closeup;
  }
  // The body is held at 30 % of the width and half the height.
  const engine::Vec2 centre = run::SmoothFollow2D::CameraCentre({100, 20}, {0.3f, 0.5f}, 16, 16.0f / 9.0f);
  // The half height 16 gives a half width of about 28.4. Holding x = 100 at 30 % puts the left
  // edge near 82.9 and the centre near 111.4.
  const float halfW = 16 * 16.0f / 9.0f;
  EXPECT_NEAR((100 - (centre.x - halfW)) / (2 * halfW), 0.3f, 1e-5);
  EXPECT_FLOAT_EQ(centre.y, 20);
}

TEST(Background, ShiftStaysWithinOneRepeatAndKeepsTheSign) {
  EXPECT_NEAR(run::BackgroundScroll::ScrollFor(1250, 0.002f), 0.5f, 1e-4);
  // -1250 * 0.002 is -2.5 and must give -0.5. Rounding down instead of towards zero would give
  // +0.5 and lose the sign.
  EXPECT_NEAR(run::BackgroundScroll::ScrollFor(-1250, 0.002f), -0.5f, 1e-4);
  for (float x = -5000; x < 5000; x += 37.5f) {
    const float s = run::BackgroundScroll::ScrollFor(x, 0.006f);
    EXPECT_GT(s, -1);
    EXPECT_LT(s, 1);
  }
}

TEST(AirTime, RewardLadderRepeatsItsLastStep) {
  const std::vector<int> table{50, 100, 150, 200, 500, 1000};
  struct Case {
    float air;
    int reward;
  };
  for (const Case c : {Case{1.2f, 50}, Case{2.0f, 150}, Case{3.7f, 1000}, Case{4.5f, 3000}}) {
    // One step per half second beyond the first second, and at least one. The reward adds up that
    // many table entries: 2.0 s is 2 steps, 50 + 100 = 150. 4.5 s is 7 steps, one more than the
    // table holds, so 1000 counts twice: 2000 + 1000 = 3000.
    const int steps = std::max(static_cast<int>(std::floor((c.air - 1) * 2)), 1);
    EXPECT_EQ(run::MyCarController::AirReward(table, steps), c.reward) << c.air;
  }
}

TEST(Pedals, BothPedalsBrake) {
  EXPECT_EQ(run::MyCarInput::Axis(false, false), 0);
  EXPECT_EQ(run::MyCarInput::Axis(true, false), 1);
  EXPECT_EQ(run::MyCarInput::Axis(false, true), -1);
  EXPECT_EQ(run::MyCarInput::Axis(true, true), -1);
}

TEST(Pedals, KeyboardPressesThePedals) {
  engine::Input input;
  engine::Services services;
  services.input = &input;
  game::GameContext game;
  game::Attach(services, game);
  engine::Scene scene("keys", services);
  auto& controller = scene.CreateGameObject("Body").AddComponent<run::MyCarController>();
  auto& pedals = scene.CreateGameObject("Scripts").AddComponent<run::MyCarInput>();
  struct Step {
    SDL_Scancode key;
    bool down;
    float axis;
  };
  // The steps build on each other. Right stays held while A goes down and up, so releasing A must
  // return the axis to 1, not 0.
  const Step steps[] = {{SDL_SCANCODE_RIGHT, true, 1},  {SDL_SCANCODE_A, true, -1}, {SDL_SCANCODE_A, false, 1},
                        {SDL_SCANCODE_RIGHT, false, 0}, {SDL_SCANCODE_D, true, 1},  {SDL_SCANCODE_D, false, 0},
                        {SDL_SCANCODE_LEFT, true, -1}};
  for (const Step& st : steps) {
    input.InjectKey(st.key, st.down);
    scene.RunUpdate();
    input.EndFrame();
    EXPECT_EQ(controller.HoriTemp, st.axis) << SDL_GetScancodeName(st.key) << (st.down ? " down" : " up");
  }
  // Once the run has ended the pedals no longer move the axis.
  pedals.SetEnabled(false);
  // Left is still held from the last step, so the axis rests at -1; a release that still counted
  // would bring it to 0.
  pedals.BrakeUp();
  EXPECT_EQ(controller.HoriTemp, -1);
}

TEST(CoursePiece, RemovedOnlyMoreThan150UnitsBehind) {
  for (const float behind : {149.0f, 151.0f}) {
    engine::Scene scene;
    engine::GameObject& piece = scene.CreateGameObject("Terrain");
    engine::GameObject& ground = scene.CreateGameObject("Edge Collider", &piece);
    auto& mesh = ground.AddComponent<engine::MeshRenderer>();
    // The mesh's right edge counts, not the piece's origin. Measured from the origin at x = 50,
    // the car would be 249 or 251 units ahead and both cases would remove the piece.
    mesh.vertices = {{-20, 20, 0}, {-20, -10, 0}, {100, 20, 0}, {100, -10, 0}};
    piece.transform().SetPosition({50, 0, 0});
    piece.AddComponent<run::Terrain>();
    engine::GameObject& car = scene.CreateGameObject("Body");
    car.SetTag("Player");
    car.transform().SetPosition({150 + behind, 24, 0});  // the piece ends at 50 + 100
    for (int i = 0; i < 3; ++i) {
      scene.RunUpdate();
      scene.RunEndOfFrame();
    }
    EXPECT_EQ(scene.Find("Terrain") != nullptr, behind < 150) << behind;
  }
}

}  // namespace

TEST(ShakeCamera, ShakesItsCyclesAndRestoresThePoseAndNeverLoopsOnANullCycle) {
  for (float cycle : {0.2f, 0.0f, -1.0f}) {
    SCOPED_TRACE(cycle);
    engine::Scene scene;
    auto& o = scene.CreateGameObject("cam");
    o.transform().SetLocalPosition({1, 2, 0});
    auto& shake = o.AddComponent<QB::ShakeCamera>();
    shake.mPositionShake = {0.5f, 0, 0};
    shake.mCycleTime = cycle;
    shake.OnEnable();  // begins the shake from the current pose
    bool moved = false;
    // 200 frames of 0.01 s make 2 s, ten times the 0.2 s cycle. A zero or negative cycle must
    // finish too, without ever moving the camera.
    for (int i = 0; i < 200; ++i) {
      scene.time().BeginFrame(0.01f);
      scene.RunUpdate();
      moved = moved || o.transform().LocalPosition().x != 1;
    }
    EXPECT_EQ(moved, cycle > 0);
    EXPECT_FALSE(shake.Shaking());
    EXPECT_FALSE(shake.Enabled());  // done: it switched itself off
    EXPECT_EQ(o.transform().LocalPosition().x, 1);
  }
}

TEST(RunAnalytics, DistanceBucketsAndLaddersStepOncePerCount) {
  // A distance goes to the bucket whose upper limit it does not exceed, so 100 stays in 100 and
  // 101 moves to 200. Anything past 1500 shares the 10000 bucket.
  for (auto [value, bucket] : {std::pair{0, 100}, {100, 100}, {101, 200}, {1500, 1500}, {1501, 10000}})
    EXPECT_EQ(analytics::DataDotController::DistanceBucket(value), bucket) << value;
  analytics::EventLog log;
  analytics::DataDotController dot(&log);
  profile::DataDot d;
  for (int i = 0; i < 11; ++i) dot.StartNewGame(d);
  EXPECT_EQ(d.playtimes, 11);
  EXPECT_EQ(log.Count("game_begin_10"), 1);
  EXPECT_EQ(log.entries.size(), 10u);  // the eleventh run sends none
  EXPECT_FALSE(log.entries.front().hasParams);
  dot.Distance(1234, 2, 1, 95);
  // 1234 rounds up to the 1300 bucket, which names the event.
  const auto* fail = log.Last("fail_1300m");
  ASSERT_NE(fail, nullptr);
  EXPECT_EQ(fail->params, (analytics::EventParams{{"carid", "2"}, {"mapid", "1"}, {"time", "95"}}));
}
