#pragma once
// The pedals of a run, one entry per physics step, kept run-length coded: a run of steps with
// the same pedal axis and no boost press is one entry, so a minute of driving is a few hundred
// entries rather than three thousand.
#include <cstdint>
#include <vector>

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

class InputTrack {
 public:
  struct Span {
    StepInput input;
    std::uint32_t steps = 0;
    bool operator==(const Span&) const = default;
  };

  // Adds the next physics step.
  void Push(StepInput input);
  // The input of step `index` (0-based); no pedal past the end.
  StepInput At(std::uint64_t index) const;
  std::uint64_t Steps() const { return steps_; }
  const std::vector<Span>& Spans() const { return spans_; }
  // Appends a decoded span (a boost span holds one step); false when it is empty.
  bool AppendSpan(Span span);

  bool operator==(const InputTrack& o) const { return spans_ == o.spans_; }

 private:
  std::vector<Span> spans_;
  std::vector<std::uint64_t> starts_;  // first step of each span, for At()
  std::uint64_t steps_ = 0;
};

}  // namespace replay
