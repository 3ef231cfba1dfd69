#pragma once
// Everything a run is reproduced from: the build that drove it, the random seed the run started
// with, the map scene, the vehicle and its fitted part levels, and the pedals of every physics
// step, with the lengths of its frames and the phase its physics steps started in (so a run
// driven in a window, whose frames vary, is driven again frame for frame). The outcome (distance, coins, end) rides
// along so a ghost can be compared and shown without driving it first.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "replay/frame_track.h"
#include "replay/input_track.h"

namespace replay {

struct RunRecord {
  std::string build;                // BuildIdentity() of the build that drove it
  std::uint64_t seed = 0;           // the run's random seed
  int scene = 0;                    // build index of the play scene
  int map = 0;                      // map index
  int car = 0;                      // vehicle index
  std::array<int, 4> partLevels{};  // fitted level of each of the vehicle's four parts
  bool doubleCoins = false;         // the run's coins counted double
  int bestDistance = 0;             // the map's best distance before the run (its record flags pay)
  int challengeTarget = -1;         // a daily challenge run's target distance in metres; -1: none
  InputTrack input;
  FrameTrack frames;     // every frame from the scene's first to the hand-over of the results
  double stepPhase = 0;  // game seconds already waiting for a physics step at the first frame
  // The outcome when it was driven.
  float distance = 0;  // metres
  int gold = 0;
  std::string reason;  // "fuel", "head", "stuck", "time"

  bool operator==(const RunRecord&) const = default;
};

// The record as bytes (little endian, the field order above) and back. Decoding refuses
// anything malformed: a short or overlong buffer, out-of-range numbers, an absurd step count.
std::string SerializeRecord(const RunRecord& record);
std::optional<RunRecord> ParseRecord(std::string_view bytes, std::string* error = nullptr);

// A record file (the --record / --replay files): the same bytes as a ghost code's text.
bool SaveRecordFile(const std::string& path, const RunRecord& record, std::string* error);
std::optional<RunRecord> LoadRecordFile(const std::string& path, std::string* error);

// Most steps a record may hold: an hour of driving at 50 steps per second; and most frames, an
// hour at a thousand frames per second.
inline constexpr std::uint64_t kMaxRecordSteps = 3600ull * 50;
inline constexpr std::uint64_t kMaxRecordFrames = 3600ull * 1000;

}  // namespace replay
