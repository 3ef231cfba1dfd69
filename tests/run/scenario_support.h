#pragma once
// Shared set-up of the scenario tests: the real play scenes from the source content and the
// tables compiled by this build.
#include "app/run_mode.h"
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
