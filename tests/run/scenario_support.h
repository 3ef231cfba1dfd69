#pragma once
// Shared set-up of the scenario tests: the real play scenes from the source content and the
// tables compiled by this build.
#include <algorithm>

#include "app/run_mode.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_system.h"
#include "game/game_context.h"

inline run::HeadlessOptions ScenarioOptions(int scene, int car, const char* pilot, double seconds) {
  run::HeadlessOptions o;
  o.scene = scene;
  o.car = car;
  o.autopilot = pilot;
  o.seconds = seconds;
  o.showTextKeys = true;
  o.contentRoots = {std::filesystem::path(CRESTLINE_SOURCE_DIR) / "content",
                    std::filesystem::path(CRESTLINE_BINARY_DIR) / "content"};
  return o;
}

// Where the vehicle body went during a run: its lowest height, and its least height above the
// course surface under it (found from high above, so a body under the ground reads negative).
struct BodyWatch {
  float lowest = 1e9f;
  float deepest = 1e9f;

  void operator()(engine::Scene& scene) {
    engine::GameObject* body = scene.Find("Body");
    if (!body) return;
    const engine::Vec3 p = body->transform().Position();
    lowest = std::min(lowest, p.y);
    const auto hit = engine::Physics2D::Raycast(scene, {p.x, p.y + 100}, {0, -1}, 300, 1u << 8);
    if (hit) deepest = std::min(deepest, p.y - hit.point.y);
  }
};
