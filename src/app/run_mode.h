#pragma once
// `crestline --headless --scene N --car I [--map J] [--seconds T] [--seed S] [--autopilot POLICY]
// [--report FILE] [--screenshot FILE --at T]`: one run of a play scene with no window, as fast
// as the machine allows, pedals pressed by the autopilot, a JSON report at the end.
#include <memory>

#include "app/options.h"
#include "run/autopilot_driver.h"
#include "run/headless_run.h"

namespace game {
class GameContext;
}
namespace replay {
struct RunRecord;
}

namespace app {

// Headless with a play scene (a map or the tutorial course) and no menu script.
bool WantsHeadlessRun(const Options& options);
int RunHeadlessRun(const Options& options, const char* argv0);
// The same run for tests and benchmarks, on the same host: the content from run.contentRoots,
// the profile from run.dataDir (kept in memory when that is empty).
// `game` is the caller's context (a test reads the profile from it afterwards); without one the
// run has a context of its own.
run::HeadlessResult RunHeadless(const run::HeadlessOptions& run, game::GameContext& game);
run::HeadlessResult RunHeadless(const run::HeadlessOptions& run);

// `crestline --scene N --car I [--map J]` in a window: the player drives that vehicle there
// (the profile's choice is set to it first).
bool WantsWindowRun(const Options& options);
int RunWindowRun(const Options& options, const char* argv0);

// `crestline --replay FILE [--headless]`: plays a recorded run back on its map with its vehicle,
// in a window or headless (then it fails when the run ends differently from the record).
int RunReplay(const Options& options, const char* argv0);
// The two runs above, playing `replay` back when one is given.
int HeadlessRun(const Options& options, const char* argv0, const replay::RunRecord* replay);
int WindowRun(const Options& options, const char* argv0, const replay::RunRecord* replay);

// The driver of --autopilot in `pilot` (none when the option is not given). False, with a
// message on stderr, when the policy is unknown or its script cannot be read.
bool MakeAutopilot(const Options& options, std::unique_ptr<run::AutopilotDriver>& pilot);

}  // namespace app
