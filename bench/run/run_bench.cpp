// run_bench: the cost of one physics step of a whole headless run (physics, the run's
// components, the course growing, pickups and hazards) against the same world stepped by Box2D
// alone, measured in one process.
//
// The baseline follows the run: every kStretchSteps steps the running world is copied, and the
// copy is stepped by Box2D alone as many steps as the run takes from there. A single early copy
// would stall where its motors were left (its vehicle stopped 80 m in while the run drove on),
// stepping a world that no longer looks like the run's. Each copy's first step, which finds all
// of its contacts anew, is not timed, and neither is the copying nor the copies' stepping on the
// run's side.
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "../physics/box2d_clone.h"
#include "app/run_mode.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_system.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmFrames = 60;
constexpr std::uint64_t kStretchSteps = 250;  // 5 s of game time per copy
constexpr float kStep = 0.02f;

struct Measure {
  double runUsPerStep = 0;
  double bareUsPerStep = 0;
  double box2dInRunUsPerStep = 0;  // b2World::Step inside the run, our contact listener included
  std::uint64_t steps = 0;
  float distance = 0;
};

double Us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

Measure MeasureOnce(int scene, int car, double seconds) {
  run::HeadlessOptions o;
  o.scene = scene;
  o.car = car;
  o.autopilot = "balance";
  o.seconds = seconds;
  o.contentRoots = {std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content",
                    std::filesystem::path(CRESTLINE_BINARY_DIR) / "content"};
  std::unique_ptr<b2World> copy;
  std::uint64_t copiedAt = 0, stepsAtStart = 0, stepsSeen = 0, profiled = 0;
  double runUs = 0, bareUs = 0, box2dMs = 0;
  bool timing = false;
  Clock::time_point frameStart;
  const auto stepCopy = [&](std::uint64_t steps) {
    const auto t0 = Clock::now();
    for (std::uint64_t i = 0; i < steps; ++i)
      copy->Step(kStep, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
    bareUs += Us(Clock::now() - t0);
  };
  o.onFrame = [&](engine::Scene& s) {
    const auto frameEnd = Clock::now();
    auto* physics = s.FindSystem<engine::PhysicsSystem>();
    if (!physics) return;
    const std::uint64_t steps = physics->world().StepCount();
    if (timing) {
      runUs += Us(frameEnd - frameStart);
      // 50 steps a second in 60 frames: a frame runs at most one step, whose profile is the last.
      if (steps == stepsSeen + 1) {
        box2dMs += physics->world().box2d().GetProfile().step;
        ++profiled;
      }
    } else if (s.time().FrameCount() >= kWarmFrames) {
      timing = true;
      stepsAtStart = steps;
    }
    stepsSeen = steps;
    if (timing && (!copy || steps - copiedAt >= kStretchSteps)) {
      if (copy) stepCopy(steps - copiedAt);
      copy = CloneWorld(physics->world().box2d());
      copy->Step(kStep, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
      copiedAt = steps;
    }
    frameStart = Clock::now();
  };
  const run::HeadlessResult r = app::RunHeadless(o);
  Measure m;
  if (!r.ok || !copy) {
    std::fprintf(stderr, "run_bench: the run did not start: %s\n", r.error.c_str());
    return m;
  }
  stepCopy(stepsSeen - copiedAt);
  m.steps = stepsSeen - stepsAtStart;
  m.distance = r.racingData.distance;
  m.runUsPerStep = runUs / static_cast<double>(m.steps);
  m.bareUsPerStep = bareUs / static_cast<double>(m.steps);
  m.box2dInRunUsPerStep = profiled ? 1000.0 * box2dMs / static_cast<double>(profiled) : 0;
  return m;
}

}  // namespace

int main() {
  const double seconds = 40;
  struct Case {
    int scene, car;
    const char* name;
  };
  for (const Case c :
       {Case{1, 0, "Countryside, Hopper"}, Case{2, 3, "Desert, Dune Buggy"}, Case{3, 2, "Snow Peak, Ridge Truck"}}) {
    // Best of five: the least disturbed measurement of each side.
    Measure best;
    for (int i = 0; i < 5; ++i) {
      const Measure m = MeasureOnce(c.scene, c.car, seconds);
      if (m.steps == 0) return 1;
      const bool first = best.steps == 0;
      if (first || m.runUsPerStep < best.runUsPerStep) best.runUsPerStep = m.runUsPerStep;
      if (first || m.bareUsPerStep < best.bareUsPerStep) best.bareUsPerStep = m.bareUsPerStep;
      if (first || m.box2dInRunUsPerStep < best.box2dInRunUsPerStep) best.box2dInRunUsPerStep = m.box2dInRunUsPerStep;
      best.steps = m.steps;
      best.distance = m.distance;
    }
    std::printf(
        "%-24s run step %7.1f us (Box2D in it %5.1f us), Box2D alone %7.1f us, ratio %.2f  (%llu steps, %.0f m)\n",
        c.name, best.runUsPerStep, best.box2dInRunUsPerStep, best.bareUsPerStep, best.runUsPerStep / best.bareUsPerStep,
        static_cast<unsigned long long>(best.steps), best.distance);
  }
  return 0;
}
