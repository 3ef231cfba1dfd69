/*
 * Times a 120-second run of scene 1 under the balance autopilot and prints the wall time and the
 * furthest x. The DROP environment variable can take parts out of the scene at the start.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "profile/game_data.h"
#include "run/game_play.h"
#include "scenario_support.h"
TEST(Exp, Time) {
  const char* drop = std::getenv("DROP");
  GameData::ResetInstance();
  auto o = ScenarioOptions(1, 0, "balance", 120);
  o.onStart = [&](engine::Scene& s) {
    if (!drop) return;
    std::string d = drop;
    if (d == "wall") { if (auto* w = s.Find("AirWall")) s.DestroyImmediate(*w); }
    else if (auto* items = s.Find("items")) {
      for (std::size_t i = 0; i < items->ChildCount(); ++i) {
        auto* c = items->Child(i);
        // Searching from position 0 matches only a prefix, so one DROP value switches off all
        // items whose names begin with it.
        if (c->Name().rfind(d, 0) == 0) c->SetActive(false);
      }
    }
  };
  auto t0 = std::chrono::steady_clock::now();
  const run::HeadlessResult r = run::RunHeadless(o);
  auto t1 = std::chrono::steady_clock::now();
  std::printf("drop %s: %.1f s wall, x %.0f\n", drop ? drop : "-", std::chrono::duration<double>(t1 - t0).count(), r.furthestX);
}
