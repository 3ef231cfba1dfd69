/*
 * Drives TweenScheduler with a hand-fed clock, so each expected value can be worked out from the
 * number of frames run. Tweens write through setter lambdas or straight into the transforms of
 * scene objects, and the tests compare those values, the order of callbacks and the count of
 * active tweens. Covered are loops, sequences, killing, game time against real time, targets that
 * go away, and easing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {

// Clock and scheduler in one. The scheduler is built from time, so time has to stay the first
// member.
struct Rig {
  Time time;
  TweenScheduler tweens{time};
  // Frames of exactly `dt` seconds of real time.
  void Run(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) {
      // The frame must begin before the tick, or the tween would advance by the previous frame's
      // delta.
      time.BeginFrame(dt);
      tweens.Tick();
    }
  }
};

TEST(Tweens, LinearValueLoopsRestartAndYoyo) {
  struct Case {
    LoopType type;
    std::vector<float> expect;  // value after each 0.25 s frame of a 1 s tween 0 -> 1, 3 loops
  };
  // At a loop boundary Restart already shows the start of the next loop, so frame 4 reads 0 and
  // not 1; only the last loop rests on 1. Yoyo runs its second loop backwards and its third
  // forwards, which also ends on 1. The thirteenth frame checks that the value stays put after the
  // end.
  const Case cases[] = {
      {LoopType::Restart, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
      {LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type == LoopType::Yoyo ? "yoyo" : "restart");
    Rig rig;
    float v = 0;
    int steps = 0, completes = 0;
    rig.tweens
        .To<float>(
            nullptr, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0)
        .SetEase(Ease::Linear)
        .SetLoops(3, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    for (std::size_t i = 0; i < c.expect.size(); ++i) {
      rig.Run(1, 0.25f);
      EXPECT_NEAR(v, c.expect[i], 1e-4) << "frame " << i;
    }
    // The final loop counts as a step too, alongside the single completion.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(rig.tweens.ActiveCount(), 0u);
  }
}

TEST(Tweens, EndlessLoopRunsUntilKilled) {
  Rig rig;
  float v = 0;
  bool completed = false;
  Tween t = rig.tweens
                .To<float>(
                    nullptr, [&] { return v; }, [&](float x) { v = x; }, 2.0f, 0.5)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Yoyo)
                .OnComplete([&] { completed = true; });
  // 10 s in all, or twenty loops of 0.5 s.
  rig.Run(100);
  EXPECT_TRUE(t.IsActive());
  EXPECT_GE(v, 0.0f);
  EXPECT_LE(v, 2.0f);
  t.Kill(true);  // an endless tween has no end to jump to; it just stops
  EXPECT_FALSE(t.IsActive());
  // A yoyo tween may be stopped anywhere between 0 and 2, so the value is sampled rather than
  // assumed.
  const float frozen = v;
  rig.Run(5);
  EXPECT_EQ(v, frozen);
  EXPECT_FALSE(completed);
}

TEST(Tweens, SequenceOrderJoinIntervalAndCallbacks) {
  Rig rig;
  std::vector<std::string> log;
  float a = 0, b = 0, c = 0;
  // Builds a tween that logs "name+" on start and "name-" on completion. The pointer x is captured
  // by value because the parameter is gone once the lambda returns.
  auto tw = [&](float* x, double d, const char* name) {
    return rig.tweens
        .To<float>(
            nullptr, [x] { return *x; }, [x](float v) { *x = v; }, 1.0f, d)
        .SetEase(Ease::Linear)
        .OnStart([&log, name] { log.push_back(std::string(name) + "+"); })
        .OnComplete([&log, name] { log.push_back(std::string(name) + "-"); });
  };
  Tween seq = rig.tweens.Sequence();
  // Join starts b together with a, so the timeline is a 0 to 1, b 0 to 0.5, pause 1 to 1.5,
  // callback at 1.5 and c 1.5 to 2.5. The joined tween adds no length.
  seq.Append(tw(&a, 1.0, "a"))
      .Join(tw(&b, 0.5, "b"))
      .AppendInterval(0.5)
      .AppendCallback([&] { log.push_back("cb"); })
      .Append(tw(&c, 1.0, "c"))
      .OnComplete([&] { log.push_back("seq-"); });
  EXPECT_DOUBLE_EQ(seq.Duration(), 2.5);
  rig.Run(5);  // 0.5 s
  EXPECT_NEAR(a, 0.5f, 1e-4);
  EXPECT_NEAR(b, 1.0f, 1e-4);
  EXPECT_EQ(c, 0.0f);
  rig.Run(10);  // 1.5 s
  // Ten float steps of 0.1 may land slightly off 1.5, so c is allowed a tiny advance.
  EXPECT_NEAR(c, 0.0f, 1e-4);
  rig.Run(5);  // 2.0 s
  EXPECT_NEAR(c, 0.5f, 1e-4);
  rig.Run(10);
  EXPECT_EQ(log, (std::vector<std::string>{"a+", "b+", "b-", "a-", "cb", "c+", "c-", "seq-"}));
  EXPECT_NEAR(c, 1.0f, 1e-4);
  EXPECT_EQ(rig.tweens.ActiveCount(), 0u);
}

TEST(Tweens, SequenceLoopsReplayCallbacksAndKillCompletes) {
  Rig rig;
  int calls = 0, completes = 0;
  Tween seq = rig.tweens.Sequence();
  // One loop lasts 0.4 s, so the callback is due at 0.2, 0.6 and 1.0 s, and twelve frames cover
  // all three loops.
  seq.AppendInterval(0.2).AppendCallback([&] { ++calls; }).AppendInterval(0.2).SetLoops(3);
  rig.Run(12, 0.1f);
  EXPECT_EQ(calls, 3);

  float v = 0;
  Tween t = rig.tweens
                .To<float>(
                    nullptr, [&] { return v; }, [&](float x) { v = x; }, 5.0f, 10.0)
                .SetDelay(1)
                .OnComplete([&] { ++completes; });
  // Only 0.3 s have passed, so the tween is still inside its 1 s delay when it is killed.
  rig.Run(3);
  t.Kill(true);
  EXPECT_FLOAT_EQ(v, 5.0f) << "kill with complete jumps to the end";
  EXPECT_EQ(completes, 1);
  rig.Run(3);
  EXPECT_EQ(completes, 1);
}

TEST(Tweens, GameTimeStopsAtScaleZeroRealTimeDoesNot) {
  Rig rig;
  rig.time.SetTimeScale(0);
  float game = 0, real = 0;
  rig.tweens
      .To<float>(
          nullptr, [&] { return game; }, [&](float x) { game = x; }, 1.0f, 1.0)
      .SetEase(Ease::Linear);
  rig.tweens
      .To<float>(
          nullptr, [&] { return real; }, [&](float x) { real = x; }, 1.0f, 1.0)
      .SetEase(Ease::Linear)
      .SetRealTime();
  rig.Run(5);
  EXPECT_EQ(game, 0.0f);
  EXPECT_NEAR(real, 0.5f, 1e-4);
  // Five frames of 0.1 s at scale 0.4 give 0.2 s of game time, and the tween carries on from 0
  // after the stop.
  rig.time.SetTimeScale(0.4f);
  rig.Run(5);
  EXPECT_NEAR(game, 0.2f, 1e-4);
}

TEST(Tweens, TransformTweensEndQuietlyWithTheirTargetAndKillByTarget) {
  Rig rig;
  Scene scene("t");
  GameObject& o = scene.CreateGameObject("o");
  GameObject& p = scene.CreateGameObject("p");
  bool completed = false;
  rig.tweens.Move(o, {10, 0, 0}, 1.0).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
  rig.tweens.Scale(p, 2.0f, 1.0).SetEase(Ease::OutBounce);
  rig.tweens.Rotate(p, 90, 1.0).SetEase(Ease::InOutElastic);
  rig.Run(5);
  EXPECT_NEAR(o.transform().Position().x, 5.0f, 1e-4);
  scene.Destroy(o);
  // Destroy takes effect at the end of the frame, so this call is what actually removes o.
  scene.RunEndOfFrame();
  rig.Run(3);  // would write into a freed transform if it did not stop
  EXPECT_FALSE(completed);
  // Counts the scale and the rotation; after 0.8 s both 1 s tweens are still running.
  EXPECT_EQ(rig.tweens.KillTweensOf(&p), 2);
  const Vec3 s = p.transform().LocalScale();
  rig.Run(10);
  EXPECT_EQ(p.transform().LocalScale(), s);

  // Punch and shake come back to where they began.
  p.transform().SetLocalScale(1.0f);
  p.transform().SetLocalPosition({3, 4, 0});
  rig.tweens.PunchScale(p, {0.3f, 0.3f, 0}, 0.5, 8);
  rig.tweens.ShakePosition(p, 0.5f, 0.5, 12);
  rig.Run(2);
  // At 0.2 s of 0.5 s the punch is under way, which proves that the later equality is a return and
  // not a lack of movement.
  EXPECT_NE(p.transform().LocalScale(), (Vec3{1, 1, 1}));
  rig.Run(10);
  // Compared exactly: the starting value has to be put back, not merely approached.
  EXPECT_EQ(p.transform().LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(p.transform().LocalPosition(), (Vec3{3, 4, 0}));
}

TEST(Tweens, EasesHitTheirEndsAndCounterRounds) {
  for (Ease e : {Ease::Linear, Ease::OutCubic, Ease::OutBounce, Ease::InBack, Ease::InOutElastic, Ease::OutQuad}) {
    EXPECT_FLOAT_EQ(Evaluate(e, 0), 0);
    EXPECT_FLOAT_EQ(Evaluate(e, 1), 1);
  }
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f) << "in-back dips below the start";
  EXPECT_GT(Evaluate(Ease::OutCubic, 0.5f), 0.5f);
  Rig rig;
  std::vector<int> seen;
  rig.tweens.Count(nullptr, 0, 10, 1.0, [&](int v) { seen.push_back(v); });
  rig.Run(10);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 10);
  // The fifth frame is at 0.5 s, halfway from 0 to 10. The index also relies on the setter being
  // called once in each frame from the first.
  EXPECT_EQ(seen[4], 5);
}

}  // namespace
}  // namespace engine
