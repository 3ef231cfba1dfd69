#pragma once
// The game's own state for one launch: the profile, the content tables, the local clock and the
// named moments, plus the services the progression rules and the screens call out to. The host
// (src/app) owns one and hangs it on every scene's engine::Services; a test builds its own.
// Components take it from their scene when they wake (game::ContextOf), rules take it as their
// first parameter. Nothing here is process-wide: two contexts never share state.
#include <functional>
#include <string>
#include "analytics/data_dot_controller.h"

#include "clock/clock.h"
#include "clock/time_stamp_manager.h"
#include "engine/core/random.h"
#include "engine/core/stop_signal.h"
#include "framework/game_entry_base.h"
#include "profile/game_data.h"
#include "tables/number_text.h"
#include "tables/table_registry.h"

namespace engine {
struct Services;
}
namespace rules {
struct Services;
}
namespace localization {
class LocalizedManager;
}
namespace menu {
class ResourcesManager;
struct MenuSession;
}  // namespace menu
namespace replay {
struct ReplaySession;
}

namespace game {

class GameContext {
 public:
  GameContext();
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  timing::Clock clock;                  // local wall clock (days, sign-in, discounts, offline time)
  timing::TimeStampManager timeStamps;  // named moments on the game clock ("Online", "GameStart")
  tables::TableRegistry tables;         // the content tables, read on first use
  tables::NumberText numbers;           // the number locale of the player's language ("N0")
  profile::GameData gameData;           // the profile, the settings and the flags of this launch
  // The framework's registry: its services, and the configuration, the platform bridge and the
  // cameras the entry object of the first scene found.
  QB::GameEntryBase framework;
  // A stop asked of this launch: SIGTERM or SIGINT where a headless mode follows them, or a
  // test's own request. The frame loops end at the next frame and save like a window quit.
  engine::StopFlag stop;

  // Not owned; set by whoever runs the game. Rules without services run silently (rules/services.h).
  rules::Services* services = nullptr;
  localization::LocalizedManager* localization = nullptr;
  menu::ResourcesManager* resources = nullptr;  // the cached panel templates and sprites
  menu::MenuSession* menu = nullptr;            // the menu's state across its scene's reloads
  replay::ReplaySession* replay = nullptr;      // the last run's record, the replay or ghost to show next
  // Asked for before the translated toast shows and after any toast closes (the menu's banner
  // switch); empty while no menu controller has set it.
  std::function<void()> switchBanner;

  // What the rules fall back on without those services: draws from a fixed seed, an analytics
  // facade with no sink.
  engine::Random spareRandom{20240101};
  analytics::DataDotController silentAnalytics;
};

// The context a scene's services carry, or nullptr (engine-only scenes, tools).
GameContext* ContextOf(const engine::Services& services);
// The same for game code that cannot run without one: stops with a clear message when missing.
GameContext& RequireContext(const engine::Services& services);
// Hangs `context` on `services` (the host does this once for all its scenes).
void Attach(engine::Services& services, GameContext& context);
// A whole number as the number locale of the context of `services` writes it ("N0"), for the
// components of the game's screens.
std::string FormatN0(const engine::Services& services, long long value);
// What quitting saves, in a window and headless alike: the profile, when one is loaded and has
// a folder (focus lost, the window closed, a headless run stopped or out of time).
void SaveOnQuit(GameContext& context);

}  // namespace game
