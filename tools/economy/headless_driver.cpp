#include "economy/headless_driver.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/run_mode.h"
#include "game/game_context.h"

namespace economy {

RunDriver HeadlessDriver(game::GameContext& ctx, DriverSettings settings) {
  auto runs = std::make_shared<std::uint64_t>(0);
  return [&ctx, settings = std::move(settings), runs](int car, int map) {
    run::HeadlessOptions o;
    o.scene = map + 1;  // the play scene of map index m is build index m + 1
    o.car = car;
    o.map = map;
    o.seconds = settings.limitSeconds;
    o.seed = settings.seed + (*runs)++;
    o.autopilot = settings.autopilot;
    o.contentRoots = settings.contentRoots;
    // The run's host points the context at its own content and services while it lives.
    rules::Services* services = ctx.services;
    const engine::AssetStore* tables = ctx.tables.Content();
    const run::HeadlessResult result = app::RunHeadless(o, ctx);
    ctx.services = services;
    ctx.tables.SetContent(tables);
    if (!result.ok || !result.handedOver) {
      std::fprintf(stderr, "economy: vehicle %d on map %d: %s\n", car, map,
                   result.ok ? "the run never reached the end-of-run update" : result.error.c_str());
      std::exit(1);
    }
    return RunOutcome{result.racingData, result.reason, result.seconds};
  };
}

}  // namespace economy
