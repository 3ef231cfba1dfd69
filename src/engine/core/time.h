#pragma once
// The three clocks of a frame: game time (scaled by TimeScale, standing still at 0),
// real time (unscaled, for panel animations) and the frame count. Advanced by the frame loop.
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;

  // Game time of the current frame (or fixed step while inside one).
  double GameTime() const { return in_fixed_step_ ? fixed_time_ : game_time_; }
  // Seconds of game time since the last frame; inside FixedUpdate it is the fixed step.
  float DeltaTime() const { return in_fixed_step_ ? fixed_delta_time_ : delta_time_; }
  double RealTime() const { return real_time_; }
  float UnscaledDeltaTime() const { return unscaled_delta_time_; }
  float FixedDeltaTime() const { return fixed_delta_time_; }
  double FixedTime() const { return fixed_time_; }
  std::int64_t FrameCount() const { return frame_count_; }
  bool InFixedStep() const { return in_fixed_step_; }

  float TimeScale() const { return time_scale_; }
  void SetTimeScale(float s) { time_scale_ = s < 0 ? 0 : s; }
  // Game time a single frame may advance at most, so one slow frame cannot spiral.
  float MaximumDeltaTime() const { return maximum_delta_time_; }
  void SetMaximumDeltaTime(float s) { maximum_delta_time_ = s; }
  void SetFixedDeltaTime(float s) { fixed_delta_time_ = s > 0 ? s : kFixedDeltaTime; }

  // Frame loop side: begin a frame that lasted `real_dt` seconds of real time.
  void BeginFrame(float real_dt);
  // True while another fixed step is due in this frame; advances the fixed clock when so.
  bool NextFixedStep();
  void EndFixedSteps() { in_fixed_step_ = false; }

 private:
  double game_time_ = 0;
  double real_time_ = 0;
  double fixed_time_ = 0;
  double accumulator_ = 0;
  float delta_time_ = 0;
  float unscaled_delta_time_ = 0;
  float fixed_delta_time_ = kFixedDeltaTime;
  float time_scale_ = 1;
  float maximum_delta_time_ = 1.0f / 3.0f;
  std::int64_t frame_count_ = 0;
  bool in_fixed_step_ = false;
};

}  // namespace engine
