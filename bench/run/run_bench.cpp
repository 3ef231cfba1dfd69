// run_bench: the cost of one physics step of a whole headless run (physics, the run's
// components, the course growing, pickups and hazards) against the same world stepped by Box2D
// alone, measured in one process. The world is copied from the running scene once the run is
// under way, so both sides step the same bodies, shapes and joints.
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

struct Measure {
  double runUsPerStep = 0;
  double bareUsPerStep = 0;
  std::uint64_t steps = 0;
  float distance = 0;
};

Measure MeasureOnce(int scene, int car, double seconds) {
  run::HeadlessOptions o;
  o.scene = scene;
  o.car = car;
  o.autopilot = "balance";
  o.seconds = seconds;
  o.contentRoots = {std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content",
                    std::filesystem::path(CRESTLINE_BINARY_DIR) / "content"};
  constexpr int kWarmFrames = 60;
  std::unique_ptr<b2World> bare;
  Clock::time_point start, last;
  std::uint64_t stepsAtStart = 0, stepsAtLast = 0;
  o.onFrame = [&](engine::Scene& s) {
    auto* physics = s.FindSystem<engine::PhysicsSystem>();
    if (!physics) return;
    if (s.time().FrameCount() == kWarmFrames) {
      bare = CloneWorld(physics->world().box2d());
      stepsAtStart = physics->world().StepCount();
      start = Clock::now();
    }
    last = Clock::now();
    stepsAtLast = physics->world().StepCount();
  };
  const run::HeadlessResult r = app::RunHeadless(o);
  Measure m;
  if (!r.ok || !bare) {
    std::fprintf(stderr, "run_bench: the run did not start: %s\n", r.error.c_str());
    return m;
  }
  m.steps = stepsAtLast - stepsAtStart;
  m.distance = r.racingData.distance;
  m.runUsPerStep = std::chrono::duration<double, std::micro>(last - start).count() / static_cast<double>(m.steps);
  const auto b0 = Clock::now();
  for (std::uint64_t i = 0; i < m.steps; ++i) bare->Step(0.02f, 8, 3);
  m.bareUsPerStep = std::chrono::duration<double, std::micro>(Clock::now() - b0).count() / static_cast<double>(m.steps);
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
    // Best of three: the least disturbed measurement of each side.
    Measure best;
    for (int i = 0; i < 3; ++i) {
      const Measure m = MeasureOnce(c.scene, c.car, seconds);
      if (m.steps == 0) return 1;
      if (best.steps == 0 || m.runUsPerStep < best.runUsPerStep) best.runUsPerStep = m.runUsPerStep;
      if (best.steps == 0 || m.bareUsPerStep < best.bareUsPerStep) best.bareUsPerStep = m.bareUsPerStep;
      best.steps = m.steps;
      best.distance = m.distance;
    }
    std::printf("%-24s run step %7.1f us, Box2D alone %7.1f us, ratio %.2f  (%llu steps, %.0f m)\n", c.name,
                best.runUsPerStep, best.bareUsPerStep, best.runUsPerStep / best.bareUsPerStep,
                static_cast<unsigned long long>(best.steps), best.distance);
  }
  return 0;
}
