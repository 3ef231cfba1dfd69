#include "engine/core/time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float real_dt) {
  real_dt = std::max(0.0f, real_dt);
  ++frame_count_;
  unscaled_delta_time_ = real_dt;
  real_time_ += real_dt;
  logic_frame_index_ = 0;
  next_logic_.reset();
  const float scaled = std::min(real_dt, maximum_delta_time_) * time_scale_;
  if (!clock_) {
    Advance(scaled);
    return;
  }
  clock_->Begin(scaled);
  Advance(clock_->Next().value_or(0.0f));
}

bool Time::HasNextLogicFrame() {
  if (!clock_) return false;
  if (!next_logic_) next_logic_ = clock_->Next();
  return next_logic_.has_value();
}

void Time::BeginLogicFrame() {
  if (!HasNextLogicFrame()) return;
  ++frame_count_;
  ++logic_frame_index_;
  unscaled_delta_time_ = 0;  // the shown frame's real time went to its first logic frame
  Advance(*next_logic_);
  next_logic_.reset();
}

void Time::Advance(float game_dt) {
  delta_time_ = std::max(0.0f, game_dt);
  game_time_ += delta_time_;
  accumulator_ += delta_time_;
}

void Time::SetFrameClock(FrameClock* clock) {
  clock_ = clock;
  next_logic_.reset();
}

bool Time::NextFixedStep() {
  // A tiny tolerance so that 0.02 s of frames add up to exactly one step despite rounding.
  if (accumulator_ + 1e-7 < fixed_delta_time_) {
    in_fixed_step_ = false;
    return false;
  }
  accumulator_ -= fixed_delta_time_;
  fixed_time_ += fixed_delta_time_;
  in_fixed_step_ = true;
  return true;
}

}  // namespace engine
