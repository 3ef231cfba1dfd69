// Cost per fixed step of the sandbox car driving its bumpy course, through our physics layer
// (scene objects, components, transform sync, buffered events) and through Box2D alone on a
// copy of the same world, in the same run. Several alternating rounds; medians are reported.
//
//   physics_bench [--steps N] [--rounds R] [--content DIR]   (--benchmark_* flags are ignored)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "box2d_clone.h"
#include "engine/assets/asset_store.h"
#include "engine/core/component_registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "sandbox/physics_sandbox.h"
#include "sandbox/sandbox_car.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 0.02f;
constexpr float kMotorSpeed = 900.0f;  // degrees per second: about 9.4 m/s on the course

struct Round {
  double ours_us = 0;
  double box2d_us = 0;
  float ours_x = 0;
  float box2d_x = 0;
};

Round RunRound(const nlohmann::json& doc, const engine::AssetStore& assets, int steps) {
  engine::ComponentRegistry registry;
  engine::RegisterPhysicsComponents(registry);
  sandbox::RegisterPhysicsSandboxComponents(registry);
  engine::RegisterRenderComponents(registry);
  engine::Services services;
  services.components = &registry;
  services.assets = &assets;
  engine::Scene scene("PhysicsBench", services);
  engine::SceneLoader loader(services);
  std::vector<std::string> errors;
  if (!loader.LoadScene(doc, scene, &errors)) {
    for (const auto& e : errors) std::fprintf(stderr, "physics_bench: %s\n", e.c_str());
    std::exit(1);
  }
  engine::GameObject& body = *scene.Find("Car/Body");
  auto* car = body.GetComponent<sandbox::SandboxCar>();
  car->SetMotorSpeed(kMotorSpeed);
  car->SetScript({{0.0f, 1.0f}});  // gas all the way
  scene.RunFixedStep(kDt);         // joints are made before the first step
  scene.RunEndOfFrame();

  // The baseline starts from exactly this state and sets the same motors every step.
  std::unique_ptr<b2World> bare = CloneWorld(engine::PhysicsSystem::Of(scene).world().box2d());
  std::vector<b2WheelJoint*> wheels;
  for (b2Joint* j = bare->GetJointList(); j; j = j->GetNext())
    if (j->GetType() == e_wheelJoint) wheels.push_back(static_cast<b2WheelJoint*>(j));
  b2Body* bareBody = nullptr;
  for (b2Body* b = bare->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody && b->GetMass() > 10.0f) bareBody = b;

  Round r;
  auto t0 = Clock::now();
  for (int i = 0; i < steps; ++i) {
    scene.RunFixedStep(kDt);
    scene.RunEndOfFrame();
  }
  auto t1 = Clock::now();
  for (int i = 0; i < steps; ++i) {
    for (b2WheelJoint* w : wheels) {
      w->SetMotorSpeed(-engine::DegToRad(kMotorSpeed));
      w->EnableMotor(true);
    }
    bare->Step(kDt, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
  }
  auto t2 = Clock::now();
  r.ours_us = std::chrono::duration<double, std::micro>(t1 - t0).count() / steps;
  r.box2d_us = std::chrono::duration<double, std::micro>(t2 - t1).count() / steps;
  r.ours_x = body.transform().Position().x;
  r.box2d_x = bareBody ? bareBody->GetPosition().x : 0.0f;
  return r;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int steps = 1500;
  int rounds = 7;
  std::filesystem::path content = std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--steps" && i + 1 < argc)
      steps = std::max(1, std::atoi(argv[++i]));
    else if (a == "--rounds" && i + 1 < argc)
      rounds = std::max(1, std::atoi(argv[++i]));
    else if (a == "--content" && i + 1 < argc)
      content = argv[++i];
    else if (a.rfind("--benchmark_", 0) == 0)
      continue;  // bench/run.sh passes these to every program
    else {
      std::fprintf(stderr, "usage: physics_bench [--steps N] [--rounds R] [--content DIR]\n");
      return 2;
    }
  }
  std::ifstream in(content / "physics-sandbox" / "sandbox.json");
  if (!in) {
    std::fprintf(stderr, "physics_bench: cannot read %s\n", (content / "physics-sandbox" / "sandbox.json").c_str());
    return 1;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(ss.str(), nullptr, false);
  engine::AssetStore assets({content});

  RunRound(doc, assets, std::min(steps, 200));  // warm-up
  std::vector<double> ours, bare;
  Round last;
  for (int i = 0; i < rounds; ++i) {
    last = RunRound(doc, assets, steps);
    ours.push_back(last.ours_us);
    bare.push_back(last.box2d_us);
  }
  const double o = Median(ours), b = Median(bare);
  std::printf("physics_bench: sandbox car on its course, %d steps of %.2f s, %d rounds (median)\n", steps, kDt, rounds);
  std::printf("our layer:   %.3f us per step (car at x = %.1f)\n", o, last.ours_x);
  std::printf("box2d alone: %.3f us per step (car at x = %.1f)\n", b, last.box2d_x);
  std::printf("ratio %.3f\n", b > 0 ? o / b : 0.0);
  return 0;
}
