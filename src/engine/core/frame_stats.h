#pragma once
// Frame timing and memory of a run, for --bench and the benchmark programs: CPU per shown frame
// (all threads, and the main thread alone), the time between frames shown, time to the first
// frame and peak resident memory. A frame is counted from one FrameShown to the next, waits
// included, so the figures are what a frame really costs the machine.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class FrameStats {
 public:
  // Frames left out of the steady figures: the first second loads and rasterises.
  static constexpr int kWarmupFrames = 60;
  // A frame shown within this many milliseconds of the one before counts as on time (60 fps).
  static constexpr double kOnTimeMs = 17.5;

  FrameStats();
  // Call right after each frame reaches the screen (or is finished, when there is none).
  void FrameShown();

  int Frames() const { return frames_; }
  // Milliseconds from process start to the end of the first frame.
  double FirstFrameMs() const { return first_frame_ms_; }
  // Every figure as one JSON object (the keys bench/run.sh reads).
  nlohmann::json Json() const;
  // Writes Json() to `path`; false when it cannot be written.
  bool Write(const std::string& path) const;

 private:
  struct Sample {
    double process_cpu_ms, thread_cpu_ms, interval_ms;
  };
  std::vector<Sample> samples_;
  double last_process_cpu_ = 0, last_thread_cpu_ = 0, last_wall_ = 0;
  double first_frame_ms_ = 0, first_frame_cpu_ms_ = 0;
  int frames_ = 0;
};

// Milliseconds since the process started (from the kernel's start time of the process).
double MillisecondsSinceProcessStart();
// Peak resident memory of the process so far, in MiB.
double PeakResidentMib();

}  // namespace engine
