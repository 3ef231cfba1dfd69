#pragma once
// One frame of the game: the fixed physics steps game time calls for, then Update, the
// per-frame services (tweens), LateUpdate, drawing, end of frame, and any scene switch.
#include <functional>
#include <vector>

namespace engine {

class Time;
class SceneManager;

class FrameLoop {
 public:
  FrameLoop(Time& time, SceneManager& scenes) : time_(time), scenes_(scenes) {}

  // Called after every scene's Update (tweens, input edge reset).
  void AddAfterUpdate(std::function<void()> fn) { after_update_.push_back(std::move(fn)); }
  // Draws the frame, between LateUpdate and end of frame.
  void SetRender(std::function<void()> fn) { render_ = std::move(fn); }

  // Runs one frame that lasted real_dt seconds of real time (headless: a fixed 1/60).
  void Frame(float real_dt);

  static constexpr float kTargetFrameRate = 60.0f;

 private:
  Time& time_;
  SceneManager& scenes_;
  std::vector<std::function<void()>> after_update_;
  std::function<void()> render_;
};

}  // namespace engine
