#pragma once
// The three clocks of a frame: game time (scaled by TimeScale, standing still at 0),
// real time (unscaled, for panel animations) and the frame count. Advanced by the frame loop.
#include <cstdint>
#include <optional>

namespace engine {

// Decides how much game time each frame advances in place of the frame's own length, so a run
// can be driven again frame for frame: a recorded run keeps the lengths its logic saw, and its
// replay runs exactly those frames again, several in one shown frame when it plays fast.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // A shown frame begins that would advance `seconds` of game time (capped and scaled).
  virtual void Begin(double seconds) = 0;
  // The game seconds of the next logic frame in this shown frame; nullopt when no more is due.
  // The first call after Begin always has a value (0 when the frame is to advance nothing).
  virtual std::optional<float> Next() = 0;
};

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
  // Another logic frame is due within the shown frame (only a frame clock asks for that); the
  // next call of BeginLogicFrame starts it.
  bool HasNextLogicFrame();
  void BeginLogicFrame();
  // 0 for the first logic frame of a shown frame: input edges and real time belong to it alone.
  int LogicFrameIndex() const { return logic_frame_index_; }

  // The clock that decides each frame's game time from now on (nullptr: the frame's length).
  void SetFrameClock(FrameClock* clock);
  // Game time waiting for the next physics step: with the frames, it decides on which frames
  // the steps fall, so a run driven again starts from the phase it started with.
  double StepPhase() const { return accumulator_; }
  void SetStepPhase(double seconds) { accumulator_ = seconds < 0 ? 0 : seconds; }
  FrameClock* GetFrameClock() const { return clock_; }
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
  FrameClock* clock_ = nullptr;
  std::optional<float> next_logic_;
  int logic_frame_index_ = 0;
  void Advance(float game_dt);
};

}  // namespace engine
