/*
 * Hangs the game state on a scene's services as an untyped pointer and casts it back for the
 * components that need it. Attach has to come before RequireContext, which otherwise ends the
 * process.
 */
#include "game/game_context.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/services.h"

namespace game {

// The header declares clock, timeStamps and numbers before gameData, so they are constructed first
// and outlive it.
GameContext::GameContext() : gameData(clock, timeStamps, &numbers) {}

GameContext* ContextOf(const engine::Services& services) { return static_cast<GameContext*>(services.game); }

GameContext& RequireContext(const engine::Services& services) {
  if (GameContext* context = ContextOf(services)) return *context;
  // A game component in a scene run without a game context is a wiring fault, not bad data.
  spdlog::critical("a game component was loaded into a scene without a game context");
  std::fprintf(stderr, "crestline: a game component was loaded into a scene without a game context\n");
  std::abort();
}

void Attach(engine::Services& services, GameContext& context) { services.game = &context; }

std::string FormatN0(const engine::Services& services, long long value) {
  return RequireContext(services).numbers.FormatN0(value);
}

void SaveOnQuit(GameContext& context) {
  profile::GameData& data = context.gameData;
  // Without a loaded profile or a folder, quitting writes nothing.
  if (data.playerData && data.Folder()) data.SavePlayerData();
}

}  // namespace game
