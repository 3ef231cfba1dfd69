// The sandbox car scene from content/, loaded the way the game loads scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/core/component_registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "physics_test_support.h"
#include "sandbox/physics_sandbox.h"
#include "sandbox/sandbox_car.h"

using sandbox::RegisterPhysicsSandboxComponents;
using sandbox::SandboxCar;

namespace engine {
namespace {

nlohmann::json SandboxDoc() {
  std::ifstream in(std::string(CRESTLINE_SOURCE_DIR) + "/content/physics-sandbox/sandbox.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str());
}

struct Sandbox {
  ComponentRegistry registry;
  AssetStore assets{{std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content"}};
  Input input;
  std::unique_ptr<Scene> scene;
  explicit Sandbox(SandboxCar::Script script) {
    RegisterPhysicsComponents(registry);
    RegisterPhysicsSandboxComponents(registry);
    RegisterRenderComponents(registry);
    Services services;
    services.components = &registry;
    services.assets = &assets;
    services.input = &input;
    scene = std::make_unique<Scene>("Sandbox", services);
    SceneLoader loader(services);
    std::vector<std::string> errors;
    EXPECT_TRUE(loader.LoadScene(SandboxDoc(), *scene, &errors));
    for (const auto& e : errors) ADD_FAILURE() << e;
    car()->SetScript(std::move(script));
  }
  GameObject& body() const { return *scene->Find("Car/Body"); }
  SandboxCar* car() const { return body().GetComponent<SandboxCar>(); }
};

TEST(PhysicsSandbox, NegativeMotorSpeedDrivesTheCarRight) {
  struct Case {
    float motorSpeed;  // degrees per second, straight on the joints
    float minDx, maxDx;
  } cases[] = {{-900.0f, 3.0f, 1e9f}, {900.0f, -1e9f, -1.0f}, {0.0f, -0.5f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motorSpeed);
    Sandbox s({});
    s.car()->SetEnabled(false);      // drive the joints directly
    test::StepFrames(*s.scene, 50);  // settle on the ground
    const float x0 = s.body().transform().Position().x;
    for (WheelJoint2D* j : s.body().GetComponents<WheelJoint2D>()) {
      j->SetMotor({c.motorSpeed, 600.0f});
      j->SetUseMotor(c.motorSpeed != 0.0f);
    }
    test::StepFrames(*s.scene, 150);
    const float dx = s.body().transform().Position().x - x0;
    EXPECT_GT(dx, c.minDx);
    EXPECT_LT(dx, c.maxDx);
    EXPECT_GT(s.body().transform().Position().y, -1.0f);  // still on the course
  }
}

TEST(PhysicsSandbox, KeyboardTakesOverFromTheScript) {
  Sandbox s({{0.0f, 1.0f}});  // the script holds the gas
  test::StepFrames(*s.scene, 50);
  const float x0 = s.body().transform().Position().x;
  s.input.InjectKey(SDL_SCANCODE_A, true);  // reverse
  test::StepFrames(*s.scene, 100);
  EXPECT_LT(s.car()->Axis(), 0.0f);
  EXPECT_LT(s.body().transform().Position().x, x0 - 2.0f);
  s.input.InjectKey(SDL_SCANCODE_A, false);
  test::StepFrames(*s.scene, 1);
  EXPECT_EQ(s.car()->Axis(), 0.0f);  // released: no gas, the script does not come back
}

std::vector<float> RunAndRecord(const SandboxCar::Script& script, int steps) {
  Sandbox s(script);
  test::StepFrames(*s.scene, steps);
  std::vector<float> state;
  for (Rigidbody2D* rb : s.scene->FindObjectsOfType<Rigidbody2D>()) {
    state.push_back(rb->Position().x);
    state.push_back(rb->Position().y);
    state.push_back(rb->Rotation());
    state.push_back(rb->Velocity().x);
  }
  return state;
}

TEST(PhysicsSandbox, TwoRunsWithTheSameInputEndInTheSameState) {
  const SandboxCar::Script script{{0.2f, 1.0f}, {3.0f, 0.0f}, {3.5f, -1.0f}, {5.0f, 1.0f}};
  const std::vector<float> a = RunAndRecord(script, 400);
  const std::vector<float> b = RunAndRecord(script, 400);
  ASSERT_EQ(a.size(), 12u);  // body and two wheels
  EXPECT_EQ(a, b);           // bit for bit
  EXPECT_GT(a[0], 10.0f);    // and the script did drive it
  const std::vector<float> other = RunAndRecord({{0.2f, -1.0f}}, 400);
  EXPECT_NE(a, other);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(PhysicsSandbox, CopiesOfTheCarAndTheCourseGetTheirOwnBodiesAndJoints) {
  Sandbox s({{0.0f, 1.0f}});
  test::StepFrames(*s.scene, 1);
  GameObject& original = *s.scene->Find("Car");
  GameObject& copy = s.scene->Instantiate(original, {40, 6, 0}, 0);
  GameObject& ground = *s.scene->Find("Ground");
  GameObject& nextPiece = s.scene->Instantiate(ground);
  nextPiece.transform().SetPosition({1000, 0, 0});  // the course repeats further on
  test::StepFrames(*s.scene, 1);

  auto* body = copy.FindChild("Body");
  auto* wheel = copy.FindChild("wheel");
  ASSERT_TRUE(body && wheel);
  auto joints = body->GetComponents<WheelJoint2D>();
  ASSERT_EQ(joints.size(), 2u);
  ASSERT_NE(joints[0]->Joint(), nullptr);
  EXPECT_EQ(joints[0]->ConnectedBody(), wheel->GetComponent<Rigidbody2D>());
  EXPECT_EQ(joints[0]->Joint()->GetBodyB(), wheel->GetComponent<Rigidbody2D>()->Body());
  EXPECT_NE(body->GetComponent<Rigidbody2D>()->Body(), original.FindChild("Body")->GetComponent<Rigidbody2D>()->Body());

  const uint32_t terrain = Physics2D::GetMask(*s.scene, {"Terrain"});
  auto* edge = nextPiece.GetComponent<EdgeCollider2D>();
  ASSERT_NE(edge->Fixture(), nullptr);
  EXPECT_NEAR(edge->Fixture()->GetBody()->GetPosition().x, 1000.0f, 1e-3f);
  // Straight down through a vertex shared by two ground segments (x = 100 is a course point).
  EXPECT_TRUE(Physics2D::Raycast(*s.scene, {100, 20}, {0, -1}, 40, terrain));
  RaycastHit2D hit = Physics2D::Raycast(*s.scene, {1000 + 100, 20}, {0, -1}, 40, terrain);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), &nextPiece);
  test::StepFrames(*s.scene, 100);
  EXPECT_GT(body->transform().Position().x, 41.5f);  // the copy drives too (spawned at x = 40)
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// What a player sees: the car drawn in the middle of the screen over its course.
TEST(PhysicsSandbox, HeadlessScreenshotShowsTheCarOnTheCourse) {
  Sandbox s({{0.0f, 1.0f}});
  for (int frame = 0; frame < 120; ++frame) {  // 2 s at 60 frames, 50 steps a second
    if (frame % 6 != 5) s.scene->RunFixedStep(0.02f);
    s.scene->RunUpdate();
    s.scene->RunLateUpdate();
    s.scene->RunEndOfFrame();
  }
  Renderer renderer(s.assets);
  ASSERT_TRUE(renderer.Init({RenderMode::Offscreen, 1280, 720, "sandbox", false})) << renderer.Error();
  renderer.Render({s.scene.get()});
  const std::string path = std::string(CRESTLINE_BINARY_DIR) + "/physics-sandbox.png";
  ASSERT_TRUE(renderer.SaveScreenshot(path));

  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(shot);
  auto pixel = [&](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return SDL_Color{p[0], p[1], p[2], p[3]};
  };
  int red = 0, ground = 0;
  // The camera keeps the car a little left of and below the centre.
  for (int y = 200; y < 600; y += 2)
    for (int x = 300; x < 900; x += 2) {
      const SDL_Color c = pixel(x, y);
      if (c.r > 180 && c.g < 100 && c.b < 100) ++red;
      if (c.r > 90 && c.r < 140 && c.g > 60 && c.g < 100 && c.b < 70) ++ground;
    }
  const SDL_Color sky = pixel(640, 10);
  SDL_FreeSurface(rgba);
  EXPECT_GT(red, 500);      // the body, 4 x 1 m at about 51 pixels a metre
  EXPECT_GT(ground, 1000);  // the course below it
  EXPECT_GT(sky.b, 200);    // sky at the top
}

}  // namespace
}  // namespace engine
