#pragma once
// Tweens: values animated over game time (or real time, for panels), with delays, eases,
// loops (restart or yoyo), sequences, punches and shakes, completion callbacks and kill.
//
//   auto& tw = *services().tweens;
//   tw.Move(gameObject(), {3, 0, 0}, 0.5f).SetEase(Ease::OutCubic).OnComplete([] { ... });
//   tw.Sequence().Append(tw.Scale(panel, 1.1f, 0.1f)).Append(tw.Scale(panel, 1.0f, 0.1f))
//     .AppendCallback([] { ... }).SetRealTime(true);
//   tw.To<float>(&image, [&] { return image.alpha; }, [&](float a) { image.alpha = a; }, 0.0f, 0.3f);
//
// A tween with a target (any GameObject or Component) ends quietly, without its completion
// callback, once the target is destroyed; setters are never called after that.
// Start values are read when the tween starts playing (after its delay).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

class Time;
class GameObject;
class TweenScheduler;

enum class LoopType { Restart, Yoyo };

namespace detail {

struct TweenNode {
  virtual ~TweenNode() = default;
  // Length of one loop, without the delay.
  virtual double Duration() const = 0;
  virtual void Capture() {}
  virtual void Render(float eased, double loop_time) = 0;
  virtual void Rewind() {}

  // Delay plus every loop (an endless node counts one loop).
  double Total() const { return delay + Duration() * (loops < 0 ? 1 : loops); }
  bool TargetGone() const { return has_target && !target; }
  // Puts the node at `local` seconds since it began (delay included).
  void Goto(double local);

  std::uint64_t id = 0;
  Ref<Object> target;
  bool has_target = false;
  double delay = 0;
  int loops = 1;  // negative: endless
  LoopType loop_type = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool real_time = false;
  bool paused = false;
  bool killed = false;
  bool started = false;
  bool completed = false;
  bool in_sequence = false;
  double elapsed = 0;
  int current_loop = -1;
  std::function<void()> on_start, on_complete, on_update, on_step_complete;
};

}  // namespace detail

// Handle of a tween or sequence. Copies refer to the same tween; a default handle does nothing.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(double seconds);
  // count: total number of plays (1 = once); negative repeats forever.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Real (unscaled) time instead of game time.
  Tween& SetRealTime(bool real_time = true);
  Tween& SetTarget(Object* target);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);  // after each loop
  Tween& OnComplete(std::function<void()> fn);

  // Sequences only (no effect on a single tween).
  Tween& Append(Tween t);
  Tween& Join(Tween t);  // starts with the previously appended one
  Tween& Insert(double at, Tween t);
  Tween& AppendInterval(double seconds);
  Tween& AppendCallback(std::function<void()> fn);

  void Pause();
  void Play();
  // Stops it; with complete, it first jumps to its end and runs its completion callback.
  void Kill(bool complete = false);
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  double Duration(bool include_loops = true) const;
  double Elapsed() const;

 private:
  friend class TweenScheduler;
  explicit Tween(std::shared_ptr<detail::TweenNode> n) : node_(std::move(n)) {}
  std::shared_ptr<detail::TweenNode> node_;
};

class TweenScheduler {
 public:
  explicit TweenScheduler(const Time& time) : time_(time) {}

  // Generic tween of a value through a getter and a setter (float, double, Vec2, Vec3, Color).
  template <class T>
  Tween To(Object* target, std::function<T()> get, std::function<void(T)> set, T end, double duration);
  // Counts an integer from `from` to `to` (number labels).
  Tween Count(Object* target, int from, int to, double duration, std::function<void(int)> set);
  // Waits, then calls back (a delayed call).
  Tween DelayedCall(double seconds, std::function<void()> fn, bool real_time = false);
  Tween Sequence();

  // Transforms (world position for Move, local for the rest; rotation in degrees about z).
  Tween Move(GameObject& o, Vec3 to, double duration);
  Tween MoveX(GameObject& o, float to, double duration);
  Tween MoveY(GameObject& o, float to, double duration);
  Tween LocalMove(GameObject& o, Vec3 to, double duration);
  Tween Scale(GameObject& o, Vec3 to, double duration);
  Tween Scale(GameObject& o, float to, double duration) { return Scale(o, Vec3{to, to, to}, duration); }
  Tween Rotate(GameObject& o, float to_degrees, double duration);
  // Oscillates around the current value and comes back to it; vibrato = swings in the duration.
  Tween PunchScale(GameObject& o, Vec3 punch, double duration, int vibrato = 10, float elasticity = 1);
  Tween PunchPosition(GameObject& o, Vec3 punch, double duration, int vibrato = 10, float elasticity = 1);
  // Random jitter that fades out and returns to the start value.
  Tween ShakePosition(GameObject& o, float strength, double duration, int vibrato = 10);
  Tween ShakeScale(GameObject& o, float strength, double duration, int vibrato = 10);

  // Kills every tween whose target is `target` (complete: jump to the end first).
  int KillTweensOf(const Object* target, bool complete = false);
  void KillAll(bool complete = false);
  std::size_t ActiveCount() const;

  // Advances every tween; called once per frame after Update.
  void Tick();

  Tween Add(std::shared_ptr<detail::TweenNode> node, Object* target);

 private:
  const Time& time_;
  std::vector<std::shared_ptr<detail::TweenNode>> nodes_;
  std::uint64_t next_id_ = 1;
};

namespace detail {

template <class T>
struct ValueNode : TweenNode {
  std::function<T()> get;
  std::function<void(T)> set;
  T from{}, to{};
  double duration = 0;
  double Duration() const override { return duration; }
  void Capture() override {
    if (get && !TargetGone()) from = get();
  }
  void Render(float eased, double) override {
    if (TargetGone() || !set) return;
    set(Lerp(from, to, eased));
  }
};

inline double Lerp(double a, double b, float t) { return a + (b - a) * t; }

}  // namespace detail

template <class T>
Tween TweenScheduler::To(Object* target, std::function<T()> get, std::function<void(T)> set, T end, double duration) {
  auto n = std::make_shared<detail::ValueNode<T>>();
  n->get = std::move(get);
  n->set = std::move(set);
  n->to = end;
  n->duration = duration;
  return Add(std::move(n), target);
}

}  // namespace engine
