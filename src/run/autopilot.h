#pragma once
// Who presses the pedals in a run without a player: headless runs, tests and benchmarks.
//   idle      no pedal
//   gas       gas all the time
//   balance   gas on the ground; in the air keep the body level with gas (nose up) and brake
//   script:F  a CSV file of "time,axis,boost" rows; each row holds from its time to the next
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace run {

// What a policy may look at, sampled once per frame.
struct AutopilotView {
  double time = 0;            // game seconds since the run started
  bool grounded = false;      // the ground probe hits the terrain
  float tilt = 0;             // body rotation in degrees, -180..180, positive = nose up
  float angularVelocity = 0;  // degrees per second, positive = counter-clockwise
  float speedX = 0;           // body velocity along x, units per second
};

struct AutopilotCommand {
  int axis = 0;        // 1 gas, -1 brake, 0 none
  bool boost = false;  // start a boost now (edge, not held)
};

class Autopilot {
 public:
  virtual ~Autopilot() = default;
  virtual AutopilotCommand Decide(const AutopilotView& view) = 0;
};

// One row of a pedal script.
struct ScriptRow {
  double time = 0;
  int axis = 0;
  bool boost = false;
};

// Parses the script text; blank lines, a header and lines starting with '#' are skipped.
// Rows must be in time order. Returns false with a message on a malformed line.
bool ParsePedalScript(std::string_view text, std::vector<ScriptRow>& rows, std::string& error);

// The policy named on the command line, or nullptr with a message.
std::unique_ptr<Autopilot> MakeAutopilot(std::string_view policy, std::string& error);

}  // namespace run
