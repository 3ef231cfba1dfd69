/*
 * Each animation is a node that can be placed at a moment on its own timeline; the scheduler moves
 * root nodes forward once per tick, and sequences place their children in the same way. Goto turns
 * elapsed time into a loop number and a fraction, eases the fraction and hands it to the node's
 * Render, running callbacks on the way. Tween handles and the scheduler share ownership of nodes,
 * so a handle can still be queried after the scheduler drops its node. Nodes leave the scheduler's
 * list only at the end of a tick.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

namespace detail {

void TweenNode::Goto(double local) {
  // Stored before the delay test, since Tick adds each frame's time to elapsed; otherwise the
  // delay would never run out.
  elapsed = local;
  if (local < delay) return;
  const double t = local - delay;
  // Runs once in the node's life, not once per loop. Capture must come before the first Render,
  // which blends from the captured value.
  if (!started) {
    started = true;
    Capture();
    if (on_start) on_start();
  }
  const double d = Duration();
  int loop = 0;
  double frac = 1;
  bool finished = false;
  // A node without length shows its end pose at once and avoids dividing by d. It finishes
  // immediately unless it is endless.
  if (d <= 0) {
    loop = loops < 0 ? 0 : std::max(0, loops - 1);
    finished = loops >= 0;
  } else if (loops >= 0 && t >= d * loops) {
    loop = std::max(0, loops - 1);
    finished = true;
  } else {
    // With d = 0.5 and t = 1.2, loop is 2 and frac is (1.2 - 1.0) / 0.5 = 0.4.
    loop = static_cast<int>(std::floor(t / d));
    frac = (t - loop * d) / d;
  }
  // One long frame can end several loops, and each gets its own step callback: going from loop 0
  // to loop 2 closes 0 and 1 here. The last loop of a finite tween is closed further down. On the
  // first call current_loop is -1, so nothing is closed.
  while (current_loop >= 0 && current_loop < loop) {
    // Close the loop that just ended at its end pose before starting the next one.
    const bool back = loop_type == LoopType::Yoyo && (current_loop % 2 == 1);
    Render(Evaluate(ease, back ? 0.0f : 1.0f), back ? 0 : d);
    if (on_step_complete) on_step_complete();
    ++current_loop;
    if (loop_type == LoopType::Restart) Rewind();
  }
  current_loop = loop;
  const bool back = loop_type == LoopType::Yoyo && (loop % 2 == 1);
  // Odd yoyo loops mirror the time before easing, so the way back retraces the same curve. With d
  // = 0.5 and t = 0.7, loop is 1, frac is 0.4 and f is 0.6.
  const float f = static_cast<float>(back ? 1.0 - frac : frac);
  Render(Evaluate(ease, f), f * d);
  if (on_update) on_update();
  // A sequence keeps calling Goto on children that have already ended, so completed stops the
  // closing callbacks from running again.
  if (finished && !completed) {
    completed = true;
    if (on_step_complete) on_step_complete();
    if (on_complete) on_complete();
  }
}

// A zero-length step that runs a function when the sequence reaches it. Since later frames render
// it again, fired is set before the call and blocks repeats.
struct CallbackNode : TweenNode {
  std::function<void()> fn;
  bool fired = false;
  double Duration() const override { return 0; }
  void Render(float, double) override {
    if (!fired && fn) {
      fired = true;
      fn();
    }
  }
  void Rewind() override { fired = false; }
};

// Draws nothing and only takes up time: a gap in a sequence, or the carrier of a delayed call.
struct IntervalNode : TweenNode {
  double duration = 0;
  double Duration() const override { return duration; }
  void Render(float, double) override {}
};

struct SequenceNode : TweenNode {
  struct Child {
    double start;
    std::shared_ptr<TweenNode> node;
  };
  std::vector<Child> children;
  double cursor = 0;      // end of the sequence so far
  double last_start = 0;  // start of the last appended child
  double Duration() const override { return cursor; }
  // Eased progress is mapped onto the sequence's timeline: 0.75 of a length of 0.8 is 0.6, so a
  // child starting at 0.5 is put at 0.1. Children that have started are also visited when the time
  // is before their start, clamped to 0, so a backward yoyo leg can return them to their first
  // pose.
  void Render(float eased, double) override {
    const double at = static_cast<double>(eased) * cursor;
    for (auto& c : children) {
      if (c.node->killed) continue;
      if (at >= c.start || c.node->started) c.node->Goto(std::max(0.0, at - c.start));
    }
  }
  // Makes the children playable again for the next loop. The started flag stays set, so they reuse
  // the start values captured the first time.
  void Rewind() override {
    for (auto& c : children) {
      c.node->completed = false;
      c.node->current_loop = -1;
      c.node->Rewind();
    }
  }
  // Places a child on the timeline and lengthens the sequence if needed. The child's length is
  // read now, so delays or loops changed on it later do not move the end of the sequence. Marking
  // it in_sequence hands its timing over: Tick no longer advances it and drops it from the
  // scheduler's list, while the shared pointer here keeps it alive.
  void Add(double start, std::shared_ptr<TweenNode> n) {
    n->in_sequence = true;
    // Inside a sequence an endless child plays once.
    if (n->loops < 0) n->loops = 1;
    const double end = start + n->Total();
    children.push_back({start, std::move(n)});
    cursor = std::max(cursor, end);
  }
};

// Offset added to a captured start value, shaped by `shape(t)` for t in 0..1.
struct OffsetNode : TweenNode {
  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
  std::function<Vec3(float)> shape;
  Vec3 from{};
  double duration = 0;
  double Duration() const override { return duration; }
  void Capture() override {
    if (get && !TargetGone()) from = get();
  }
  // Writes the captured value plus the offset instead of adding to the current value, so offsets
  // do not pile up from frame to frame. Changes made elsewhere to the same property are
  // overwritten while this plays.
  void Render(float eased, double) override {
    if (TargetGone() || !set) return;
    set(from + shape(eased));
  }
};

}  // namespace detail

namespace {
detail::TweenNode* N(const std::shared_ptr<detail::TweenNode>& n) { return n.get(); }

// Deterministic noise in -1..1 for shakes (a run must replay the same way).
float Noise(std::uint64_t seed, int step, int axis) {
  std::uint64_t x = seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(step) * 0xBF58476D1CE4E5B9ull +
                    static_cast<std::uint64_t>(axis) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  x *= 0xD6E8FEB86659FD93ull;
  x ^= x >> 32;
  // The low 24 bits fit a float exactly: 0 maps to -1, 0x7FFFFF to 0 and the largest value to
  // about 1.
  return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
  if (node_) node_->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(double seconds) {
  if (node_) node_->delay = std::max(0.0, seconds);
  return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
  if (node_) {
    // Zero plays would count as finished as soon as the delay ends, so 0 is taken as a single
    // play.
    node_->loops = count == 0 ? 1 : count;
    node_->loop_type = type;
  }
  return *this;
}
Tween& Tween::SetRealTime(bool real_time) {
  if (node_) node_->real_time = real_time;
  return *this;
}
Tween& Tween::SetTarget(Object* target) {
  if (node_) {
    node_->target = target;
    // Kept apart from the reference so that having no target differs from having lost one; only
    // the latter ends the tween.
    node_->has_target = target != nullptr;
  }
  return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
  if (node_) node_->on_start = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (node_) node_->on_update = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (node_) node_->on_step_complete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (node_) node_->on_complete = std::move(fn);
  return *this;
}

Tween& Tween::Append(Tween t) {
  auto* seq = dynamic_cast<detail::SequenceNode*>(N(node_));
  if (!seq || !t.node_ || t.node_ == node_) return *this;
  seq->last_start = seq->cursor;
  seq->Add(seq->cursor, t.node_);
  return *this;
}
Tween& Tween::Join(Tween t) {
  auto* seq = dynamic_cast<detail::SequenceNode*>(N(node_));
  if (!seq || !t.node_ || t.node_ == node_) return *this;
  seq->Add(seq->last_start, t.node_);
  return *this;
}
// Leaves last_start alone, so a later Join still lines up with the last appended step, not with
// this one.
Tween& Tween::Insert(double at, Tween t) {
  auto* seq = dynamic_cast<detail::SequenceNode*>(N(node_));
  if (!seq || !t.node_ || t.node_ == node_) return *this;
  seq->Add(std::max(0.0, at), t.node_);
  return *this;
}
Tween& Tween::AppendInterval(double seconds) {
  auto* seq = dynamic_cast<detail::SequenceNode*>(N(node_));
  if (!seq) return *this;
  auto n = std::make_shared<detail::IntervalNode>();
  n->duration = std::max(0.0, seconds);
  seq->last_start = seq->cursor;
  seq->Add(seq->cursor, n);
  return *this;
}
Tween& Tween::AppendCallback(std::function<void()> fn) {
  auto* seq = dynamic_cast<detail::SequenceNode*>(N(node_));
  if (!seq) return *this;
  auto n = std::make_shared<detail::CallbackNode>();
  n->fn = std::move(fn);
  seq->last_start = seq->cursor;
  seq->Add(seq->cursor, n);
  return *this;
}

void Tween::Pause() {
  if (node_) node_->paused = true;
}
void Tween::Play() {
  if (node_) node_->paused = false;
}
void Tween::Kill(bool complete) {
  if (!node_ || node_->killed) return;
  // An endless tween has no end to jump to, and one whose target is gone must not touch it or call
  // back, so both are merely stopped.
  if (complete && node_->loops >= 0 && !node_->TargetGone()) node_->Goto(node_->Total());
  node_->killed = true;
}
bool Tween::IsActive() const { return node_ && !node_->killed && !node_->completed && !node_->TargetGone(); }
bool Tween::IsPlaying() const { return IsActive() && !node_->paused; }
bool Tween::IsComplete() const { return node_ && node_->completed; }
// Leaves out the delay, and an endless tween counts as one loop.
double Tween::Duration(bool include_loops) const {
  if (!node_) return 0;
  return include_loops ? node_->Duration() * (node_->loops < 0 ? 1 : node_->loops) : node_->Duration();
}
double Tween::Elapsed() const { return node_ ? node_->elapsed : 0; }

// The node must not be null. The id given here is unique within this scheduler and also seeds the
// shakes.
Tween TweenScheduler::Add(std::shared_ptr<detail::TweenNode> node, Object* target) {
  node->id = next_id_++;
  node->target = target;
  node->has_target = target != nullptr;
  nodes_.push_back(node);
  return Tween(std::move(node));
}

// No getter is set, so Capture leaves the given start value in place. Values are rounded to the
// nearest integer: 0 to 10 at progress 0.26 is 2.6 and shows 3. The setter is called on every
// update, even if the integer has not changed.
Tween TweenScheduler::Count(Object* target, int from, int to, double duration, std::function<void(int)> set) {
  auto n = std::make_shared<detail::ValueNode<double>>();
  n->from = from;
  n->to = to;
  n->duration = duration;
  n->set = [set = std::move(set)](double v) {
    if (set) set(static_cast<int>(std::lround(v)));
  };
  Tween t = Add(n, target);
  t.SetEase(Ease::Linear);
  return t;
}

// The wait is held in the delay of a zero-length node, and fn is its completion callback. On the
// returned handle, SetDelay therefore replaces the wait and OnComplete replaces fn.
Tween TweenScheduler::DelayedCall(double seconds, std::function<void()> fn, bool real_time) {
  auto n = std::make_shared<detail::IntervalNode>();
  n->duration = 0;
  Tween t = Add(n, nullptr);
  t.SetDelay(seconds).SetRealTime(real_time).OnComplete(std::move(fn));
  return t;
}

Tween TweenScheduler::Sequence() {
  Tween t = Add(std::make_shared<detail::SequenceNode>(), nullptr);
  // The default ease would bend the whole timeline and shift the start of each child, so a
  // sequence starts out linear.
  t.SetEase(Ease::Linear);
  return t;
}

// The lambdas keep a raw pointer to the transform of o. They rely on the node testing its target
// before calling them, so the target must stay tied to that object.
Tween TweenScheduler::Move(GameObject& o, Vec3 to, double duration) {
  Transform* tr = &o.transform();
  return To<Vec3>(
      &o, [tr] { return tr->Position(); }, [tr](Vec3 v) { tr->SetPosition(v); }, to, duration);
}
Tween TweenScheduler::MoveX(GameObject& o, float to, double duration) {
  Transform* tr = &o.transform();
  return To<float>(
      &o, [tr] { return tr->Position().x; },
      [tr](float v) {
        // The position is read afresh and only x is replaced, so a MoveY or other change to the
        // remaining axes can run at the same time.
        Vec3 p = tr->Position();
        p.x = v;
        tr->SetPosition(p);
      },
      to, duration);
}
Tween TweenScheduler::MoveY(GameObject& o, float to, double duration) {
  Transform* tr = &o.transform();
  return To<float>(
      &o, [tr] { return tr->Position().y; },
      [tr](float v) {
        Vec3 p = tr->Position();
        p.y = v;
        tr->SetPosition(p);
      },
      to, duration);
}
Tween TweenScheduler::LocalMove(GameObject& o, Vec3 to, double duration) {
  Transform* tr = &o.transform();
  return To<Vec3>(
      &o, [tr] { return tr->LocalPosition(); }, [tr](Vec3 v) { tr->SetLocalPosition(v); }, to, duration);
}
Tween TweenScheduler::Scale(GameObject& o, Vec3 to, double duration) {
  Transform* tr = &o.transform();
  return To<Vec3>(
      &o, [tr] { return tr->LocalScale(); }, [tr](Vec3 v) { tr->SetLocalScale(v); }, to, duration);
}
// The angle is blended as a plain number, so going from 350 to 10 turns back through 180 instead
// of crossing 360.
Tween TweenScheduler::Rotate(GameObject& o, float to, double duration) {
  Transform* tr = &o.transform();
  return To<float>(
      &o, [tr] { return tr->LocalRotation(); }, [tr](float v) { tr->SetLocalRotation(v); }, to, duration);
}

namespace {
// Builds a fading sine in which each swing is half a wave, so swings alternate sides. With 10
// swings, t = 0.05 is the first peak at 0.95 of the punch. From the second swing on, elasticity
// scales the wave; 0 leaves a single push. At t = 1 the decay is 0, so the value returns to its
// start.
std::function<Vec3(float)> PunchShape(Vec3 punch, int vibrato, float elasticity) {
  const float swings = static_cast<float>(std::max(1, vibrato));
  return [=](float t) {
    const float decay = 1.0f - t;
    const float wave = std::sin(t * swings * kPi) * (t < 1.0f / swings ? 1.0f : elasticity);
    return punch * (wave * decay);
  };
}
// With 10 steps, t = 0.25 gives pos 2.5: halfway between points 2 and 3, at 0.75 of the strength.
// Point 0 is zero, so the shake begins without a jump, and the end returns exactly zero.
std::function<Vec3(float)> ShakeShape(float strength, int vibrato, std::uint64_t seed, bool z) {
  const int steps = std::max(1, vibrato);
  return [=](float t) {
    if (t >= 1.0f) return Vec3{};
    // Linear blend between random points, fading out.
    const float pos = t * static_cast<float>(steps);
    const int i = static_cast<int>(pos);
    const float f = pos - static_cast<float>(i);
    auto pt = [&](int k, int axis) { return k == 0 ? 0.0f : Noise(seed, k, axis); };
    const float fade = strength * (1.0f - t);
    return Vec3{Lerp(pt(i, 0), pt(i + 1, 0), f) * fade, Lerp(pt(i, 1), pt(i + 1, 1), f) * fade,
                z ? Lerp(pt(i, 2), pt(i + 1, 2), f) * fade : 0.0f};
  };
}
}  // namespace

Tween TweenScheduler::PunchScale(GameObject& o, Vec3 punch, double duration, int vibrato, float elasticity) {
  Transform* tr = &o.transform();
  auto n = std::make_shared<detail::OffsetNode>();
  n->get = [tr] { return tr->LocalScale(); };
  n->set = [tr](Vec3 v) { tr->SetLocalScale(v); };
  n->shape = PunchShape(punch, vibrato, elasticity);
  n->duration = duration;
  Tween t = Add(n, &o);
  // The shape already contains its own fading, so the default ease is replaced to keep the swings
  // evenly spaced.
  t.SetEase(Ease::Linear);
  return t;
}

Tween TweenScheduler::PunchPosition(GameObject& o, Vec3 punch, double duration, int vibrato, float elasticity) {
  Transform* tr = &o.transform();
  auto n = std::make_shared<detail::OffsetNode>();
  n->get = [tr] { return tr->LocalPosition(); };
  n->set = [tr](Vec3 v) { tr->SetLocalPosition(v); };
  n->shape = PunchShape(punch, vibrato, elasticity);
  n->duration = duration;
  Tween t = Add(n, &o);
  t.SetEase(Ease::Linear);
  return t;
}

Tween TweenScheduler::ShakePosition(GameObject& o, float strength, double duration, int vibrato) {
  Transform* tr = &o.transform();
  auto n = std::make_shared<detail::OffsetNode>();
  n->get = [tr] { return tr->LocalPosition(); };
  n->set = [tr](Vec3 v) { tr->SetLocalPosition(v); };
  n->duration = duration;
  Tween t = Add(n, &o);
  // Set after Add, which assigns the id used as seed. Creating tweens in the same order therefore
  // repeats the same shake. Position shakes leave z unchanged.
  n->shape = ShakeShape(strength, vibrato, n->id, false);
  t.SetEase(Ease::Linear);
  return t;
}

Tween TweenScheduler::ShakeScale(GameObject& o, float strength, double duration, int vibrato) {
  Transform* tr = &o.transform();
  auto n = std::make_shared<detail::OffsetNode>();
  n->get = [tr] { return tr->LocalScale(); };
  n->set = [tr](Vec3 v) { tr->SetLocalScale(v); };
  n->duration = duration;
  Tween t = Add(n, &o);
  n->shape = ShakeShape(strength, vibrato, n->id, true);
  t.SetEase(Ease::Linear);
  return t;
}

int TweenScheduler::KillTweensOf(const Object* target, bool complete) {
  int n = 0;
  for (auto& node : nodes_) {
    // Tweens added without a target are skipped explicitly, so passing nullptr does not match
    // them.
    if (node->killed || !node->has_target || node->target.Get() != target) continue;
    Tween(node).Kill(complete);
    ++n;
  }
  return n;
}

void TweenScheduler::KillAll(bool complete) {
  // Uses an index and reads the size again each time, because completion callbacks may add tweens
  // to nodes_; those are killed too.
  for (std::size_t i = 0; i < nodes_.size(); ++i) Tween(nodes_[i]).Kill(complete);
}

// Paused tweens count as active, while children are represented by their sequence.
std::size_t TweenScheduler::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(nodes_.begin(), nodes_.end(), [](const auto& n) {
    return !n->killed && !n->completed && !n->in_sequence && !n->TargetGone();
  }));
}

void TweenScheduler::Tick() {
  const double game_dt = time_.DeltaTime();
  const double real_dt = time_.UnscaledDeltaTime();
  // Tweens created by callbacks start with the next tick.
  const std::size_t n = nodes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Copies the shared pointer, since a callback may add a tween and reallocate nodes_ while this
    // node is still running.
    auto node = nodes_[i];
    if (node->killed || node->completed || node->in_sequence || node->paused) continue;
    if (node->TargetGone()) {
      node->killed = true;  // ends quietly
      continue;
    }
    node->Goto(node->elapsed + (node->real_time ? real_dt : game_dt));
  }
  // Removal waits until the loop is over, so indices stay valid during callbacks. Paused nodes are
  // kept, and children live on in their sequence.
  nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                              [](const auto& p) { return p->killed || p->completed || p->in_sequence; }),
               nodes_.end());
}

}  // namespace engine
