#pragma once
// The lengths of a run's frames as its logic saw them, in whole quanta of game time, kept
// run-length coded: a steady display gives long runs of one length, and a pause (frames of no
// game time) is a single entry. Stored as the change from the previous length, so the jitter
// of a window's frames codes into small numbers.
#include <cstdint>
#include <vector>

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

class FrameTrack {
 public:
  struct Span {
    std::uint32_t quanta = 0;
    std::uint32_t frames = 0;
    bool operator==(const Span&) const = default;
  };

  void Push(std::uint32_t quanta);
  // The length of frame `index` (0-based); 0 past the end.
  std::uint32_t At(std::uint64_t index) const;
  std::uint64_t Frames() const { return frames_; }
  const std::vector<Span>& Spans() const { return spans_; }
  // Appends a decoded span; false when it is empty.
  bool AppendSpan(Span span);

  bool operator==(const FrameTrack& o) const { return spans_ == o.spans_; }

 private:
  std::vector<Span> spans_;
  std::vector<std::uint64_t> starts_;  // first frame of each span, for At()
  std::uint64_t frames_ = 0;
};

}  // namespace replay
