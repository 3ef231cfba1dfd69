#include "engine/core/time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float real_dt) {
  real_dt = std::max(0.0f, real_dt);
  ++frame_count_;
  unscaled_delta_time_ = real_dt;
  real_time_ += real_dt;
  delta_time_ = std::min(real_dt, maximum_delta_time_) * time_scale_;
  game_time_ += delta_time_;
  accumulator_ += delta_time_;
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
