#pragma once
// The pedals of a run, one entry per physics step, kept run-length coded: a run of steps with
// the same pedals and no boost press is one entry.
#include "replay/run_lengths.h"

namespace replay {

// What the pedals did in one physics step: the axis the vehicle drove with (gas +1, brake -1,
// none 0), whether a boost fired just before it, and the axis the vehicle saw at the end of the
// frame before it (its speed's sign is taken then; the pedals may change between a frame's end
// and the next step, as a script or a key read before the frame does).
struct StepInput {
  int axis = 0;
  bool boost = false;
  int seen = 0;
  bool operator==(const StepInput&) const = default;
};

class InputTrack : public RunLengths<StepInput> {
 public:
  // Adds the next physics step; a boost press marks one step, so it always opens a span.
  void Push(StepInput input) { RunLengths::Push(input, !input.boost); }
  // Physics steps held (no pedal past the end).
  std::uint64_t Steps() const { return Count(); }
};

}  // namespace replay
