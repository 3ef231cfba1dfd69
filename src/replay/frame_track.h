#pragma once
// The lengths of a run's frames as its logic saw them, in whole quanta of game time, kept
// run-length coded: a steady display gives long runs of one length, and a pause (frames of no
// game time) is a single entry. Stored as the change from the previous length, so the jitter
// of a window's frames codes into small numbers.
#include <cstdint>

#include "replay/run_lengths.h"

namespace replay {

// Frame lengths are multiples of this: a 60 Hz frame is ten quanta.
inline constexpr double kFrameQuantaPerSecond = 600;
// Longest frame a record may hold (the frame loop caps a frame far below this).
inline constexpr std::uint32_t kMaxFrameQuanta = 60 * 600;

// Game seconds of a frame `quanta` long (the same float wherever it is driven).
float FrameSeconds(std::uint32_t quanta);

// Cuts the frames of a run into whole quanta, carrying what is left over to the next frame, so
// the run's time loses nothing.
class FrameQuantiser {
 public:
  std::uint32_t Take(double seconds);

 private:
  double carry_ = 0;
};

// Frame lengths in quanta, one entry per frame (0 past the end: a frame advancing nothing).
class FrameTrack : public RunLengths<std::uint32_t> {
 public:
  std::uint64_t Frames() const { return Count(); }
};

}  // namespace replay
