/*
 * Checks the engine's timing: when coroutine routines resume, when timers fire, how an async scene
 * load is held back and how many fixed steps a frame runs. A Game owns the clock, a SceneManager
 * and a FrameLoop, and tests advance it by whole frames of a chosen length. Small components
 * record what happened to them, and the tests compare those records with exact frame numbers,
 * counts or log orders. Scene 0 is already active when a test begins, but no frame has run, so
 * components created by then get their Start in frame 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/scene_manager.h"

namespace engine {
namespace {

// A game set-up as the app has it: one clock, a scene manager with the active scene 0.
struct Game {
  // The order matters for destruction, which runs backwards: the loop goes first, then the scenes,
  // and the clock they were given goes last.
  Time time;
  Services services;
  std::unique_ptr<SceneManager> scenes;
  std::unique_ptr<FrameLoop> loop;
  explicit Game(std::function<void(Scene&)> build0 = {}, std::function<void(Scene&)> build1 = {}) {
    services.time = &time;
    scenes = std::make_unique<SceneManager>(services);
    // The builder is captured by copy because the manager calls it after registration; scene 1's
    // may run long after this constructor has returned.
    scenes->Register(0, "zero", [build0](Scene& s) {
      if (build0) build0(s);
      return true;
    });
    scenes->Register(1, "one", [build1](Scene& s) {
      if (build1) build1(s);
      return true;
    });
    loop = std::make_unique<FrameLoop>(time, *scenes);
    scenes->LoadScene(0);
    scenes->EndFrame();
  }
  // Looks up the active scene on each call, so after a switch it gives the new one.
  Scene& scene() { return *scenes->ActiveScene(); }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) loop->Frame(dt);
  }
};

class Waiter : public ComponentT<Waiter> {
 public:
  enum Kind { kGame, kReal } kind = kGame;
  double seconds = 1;
  // -1 means the routine has not resumed, which is also the expected value for a wait that never
  // ends.
  std::int64_t resumed_frame = -1;
  double resumed_game = -1, resumed_real = -1;
  Routine Wait() {
    if (kind == kGame)
      co_await WaitSeconds(seconds);
    else
      co_await WaitRealSeconds(seconds);
    resumed_frame = time().FrameCount();
    resumed_game = time().GameTime();
    resumed_real = time().RealTime();
  }
  // Start runs in the first frame, so kind and seconds can still be set after AddComponent.
  void Start() override { StartRoutine(Wait()); }
};

TEST(Routines, WaitsFollowTheClockAtEachTimeScale) {
  struct Case {
    float scale;
    Waiter::Kind kind;
    std::int64_t frame;  // frame of resumption, -1 never within 400 frames
  };
  // The wait begins in Start, in frame 1. One second is 60 frames of 1/60 s; at 0.4 it takes
  // 150 frames; at 0 game time stands still; real time ignores the scale.
  const Case cases[] = {{1.0f, Waiter::kGame, 61}, {0.4f, Waiter::kGame, 151}, {0.0f, Waiter::kGame, -1},
                        {1.0f, Waiter::kReal, 61}, {0.4f, Waiter::kReal, 61},  {0.0f, Waiter::kReal, 61}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << (c.kind == Waiter::kGame ? " game" : " real"));
    Waiter* w = nullptr;
    Game g([&](Scene& s) {
      w = &s.CreateGameObject("w").AddComponent<Waiter>();
      w->kind = c.kind;
    });
    g.time.SetTimeScale(c.scale);
    g.Frames(400);
    EXPECT_EQ(w->resumed_frame, c.frame);
    if (c.frame > 0) {
      // Simplifies to 1 + scale / 60: the wait begins at the end of a first frame worth scale / 60
      // and lasts one game second. At 0.4 that is 1.00667, the same as 151 frames of 0.4 / 60.
      if (c.kind == Waiter::kGame)
        EXPECT_NEAR(w->resumed_game, (1 + 1.0 / 60) * c.scale + 1.0 - c.scale, 1e-4);
      else
        EXPECT_NEAR(w->resumed_real, 1 + 1.0 / 60, 1e-4);
    }
  }
}

TEST(Routines, TimersFollowTheClockAndCancel) {
  struct Case {
    float scale;
    bool real;
    int once_frame;      // frame the one-shot (1 s) fires, -1 never
    int repeats_in_400;  // a 0.5 s repeating timer limited to 3 shots
  };
  const Case cases[] = {{1.0f, false, 60, 3}, {0.4f, false, 150, 3}, {0.0f, false, -1, 0}, {0.0f, true, 60, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << (c.real ? " real" : " game"));
    Game g;
    int once_frame = -1, repeats = 0, cancelled_calls = 0;
    Timers& timers = g.scene().timers();
    // Set before any frame has run, so one second ends in frame 60 and not 61 as for a wait begun
    // in Start. At scale 0.4 it takes 60 / 0.4 = 150 frames.
    timers.After(
        1.0, [&] { once_frame = static_cast<int>(g.time.FrameCount()); }, nullptr, c.real);
    timers.Every(
        0.5, [&] { ++repeats; }, 3, nullptr, c.real);
    TimerId cancelled = timers.After(
        0.5, [&] { ++cancelled_calls; }, nullptr, c.real);
    g.time.SetTimeScale(c.scale);
    // Ten frames are less than the 30 that 0.5 s needs at full speed, so the timer is cancelled
    // while still pending. Cancelling again finds nothing and returns false.
    g.Frames(10);
    EXPECT_TRUE(timers.Cancel(cancelled));
    EXPECT_FALSE(timers.Cancel(cancelled));
    g.Frames(390);
    EXPECT_EQ(once_frame, c.once_frame);
    EXPECT_EQ(repeats, c.repeats_in_400);
    EXPECT_EQ(cancelled_calls, 0);
  }
}

TEST(Routines, EndlessTimerStopsWithItsOwnerAndCatchesUpOnLongFrames) {
  Game g;
  GameObject& o = g.scene().CreateGameObject("o");
  auto& w = o.AddComponent<Waiter>();
  int ticks = 0;
  // Made through the component, which ties the timer to its object; destroying the object must end
  // it without a Cancel.
  TimerId id = w.Every(0.1, [&] { ++ticks; });
  g.Frames(1, 0.3f);  // one slow frame: three intervals passed
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(g.scene().timers().IsActive(id));
  g.scene().Destroy(o);
  // Half a second would bring about five more ticks if the timer lived on. The frame that carries
  // out the destruction adds only 1/60 s, less than one interval.
  g.Frames(30);
  EXPECT_EQ(ticks, 3 + 0) << "ticks of the destroying frame only";
  EXPECT_FALSE(g.scene().timers().IsActive(id));
}

// Its destructor sets the flag, which shows from outside that a coroutine's locals were destroyed
// even though its body never reached the end.
struct Flag {
  bool* f;
  ~Flag() { *f = true; }
};

class Sequencer : public ComponentT<Sequencer> {
 public:
  std::vector<std::string>* log = nullptr;
  bool local_destroyed = false;
  void Note(const std::string& s) { log->push_back(s); }
  Routine Child() {
    Note("child-begin");
    co_await NextFrame();
    co_await NextFrame();
    Note("child-end");
  }
  Routine Main() {
    Flag guard{&local_destroyed};
    Note("begin");
    co_await NextFixedStep();
    Note("fixed");
    co_await EndOfFrame();
    Note("eof");
    co_await NextFrame();
    Note("next");
    // The child starts at once in the same frame, and Main continues in the frame in which the
    // child ends.
    co_await Child();
    Note("after-child");
    co_await WaitSeconds(1000);
    Note("never");
  }
  void Start() override { StartRoutine(Main()); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
};

TEST(Routines, ResumePointsNestingAndStopOnDeactivate) {
  std::vector<std::string> log;
  Sequencer* seq = nullptr;
  Game g([&](Scene& s) {
    seq = &s.CreateGameObject("seq").AddComponent<Sequencer>();
    seq->log = &log;
  });
  g.Frames(1, 0.02f);  // exactly one fixed step
  // Shows the order within a frame: Start, FixedUpdate, routines waiting for a fixed step, Update,
  // LateUpdate, then routines waiting for the end of the frame.
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "FixedUpdate", "fixed", "Update", "LateUpdate", "eof"}));
  log.clear();
  g.Frames(1, 0.0f);  // no fixed step in this frame
  // Routines waiting for the next frame resume between Update and LateUpdate.
  EXPECT_EQ(log, (std::vector<std::string>{"Update", "next", "child-begin", "LateUpdate"}));
  log.clear();
  g.Frames(2, 0.0f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"Update", "LateUpdate", "Update", "child-end", "after-child", "LateUpdate"}));
  // Main alone is counted, still in its 1000 s wait; the finished child is not.
  EXPECT_EQ(g.scene().routines().Count(), 1u);
  EXPECT_FALSE(seq->local_destroyed);

  seq->gameObject().SetActive(false);
  EXPECT_EQ(g.scene().routines().Count(), 0u) << "deactivating the object ends its routines";
  EXPECT_TRUE(seq->local_destroyed) << "the routine's locals are destroyed";
  seq->gameObject().SetActive(true);
  log.clear();
  g.Frames(1, 0.0f);
  // Start does not run a second time on reactivation, so the routine stays gone.
  EXPECT_EQ(log, (std::vector<std::string>{"Update", "LateUpdate"}));
}

TEST(Routines, StoppedByIdAndByDestroy) {
  Game g;
  GameObject& o = g.scene().CreateGameObject("o");
  auto& w = o.AddComponent<Waiter>();
  g.Frames(1);
  int steps = 0;
  // The coroutine reaches steps through the closure object, so the lambda is a named local that
  // outlives its routines, not a temporary.
  auto counter = [&]() -> Routine {
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  };
  RoutineId id = w.StartRoutine(counter());
  EXPECT_EQ(steps, 1) << "runs at once up to the first wait";
  g.Frames(3);
  EXPECT_EQ(steps, 4);
  w.StopRoutine(id);
  g.Frames(3);
  EXPECT_EQ(steps, 4);
  w.StartRoutine(counter());
  g.scene().Destroy(o);
  g.Frames(3);
  // Four steps so far, one from starting again and one from the frame that carries out the
  // destruction.
  EXPECT_EQ(steps, 6) << "the destroying frame still runs it, then it is gone";
  EXPECT_EQ(g.scene().routines().Count(), 0u);
}

class Marker : public ComponentT<Marker> {
 public:
  bool* destroyed = nullptr;
  void OnDestroy() override {
    if (destroyed) *destroyed = true;
  }
};

TEST(SceneManager, AsyncLoadHoldsAtNinetyPercentUntilActivationAllowed) {
  // Declared before g so that it outlives the scene whose Marker writes to it.
  bool old_destroyed = false;
  int loaded_calls = 0;
  Game g([&](Scene& s) { s.CreateGameObject("menu").AddComponent<Marker>().destroyed = &old_destroyed; },
         [&](Scene& s) { s.CreateGameObject("map"); });
  GameObject& keeper = g.scene().CreateGameObject("Keeper");
  ASSERT_TRUE(g.scenes->DontDestroyOnLoad(keeper));
  g.scenes->AddLoadedListener([&](Scene& s) {
    ++loaded_calls;
    EXPECT_EQ(s.BuildIndex(), 1);
  });
  // Only indices 0 and 1 are registered, so there is nothing to load.
  EXPECT_EQ(g.scenes->LoadSceneAsync(7), nullptr);
  auto op = g.scenes->LoadSceneAsync(1);
  ASSERT_NE(op, nullptr);
  op->SetAllowSceneActivation(false);
  float last = op->Progress();
  for (int i = 0; i < 20; ++i) {
    g.Frames(1);
    EXPECT_GE(op->Progress(), last);
    last = op->Progress();
  }
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(g.scenes->ActiveIndex(), 0);
  EXPECT_NE(g.scene().Find("menu"), nullptr);
  EXPECT_EQ(loaded_calls, 0);

  op->SetAllowSceneActivation(true);
  g.Frames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(g.scenes->ActiveIndex(), 1);
  EXPECT_TRUE(old_destroyed);
  EXPECT_EQ(loaded_calls, 1);
  EXPECT_EQ(g.scene().Find("menu"), nullptr);
  EXPECT_NE(g.scene().Find("map"), nullptr);
  EXPECT_EQ(g.scene().Find("Keeper"), &keeper) << "survivors are found from the new scene";
}

TEST(FrameLoop, FixedStepsFollowGameTimeAndSlowFramesAreBounded) {
  Game g;
  struct Counter : ComponentT<Counter> {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto& c = g.scene().CreateGameObject("c").AddComponent<Counter>();
  g.Frames(60);  // one second
  EXPECT_EQ(c.fixed, 50);
  g.time.SetTimeScale(0.4f);
  g.Frames(60);
  EXPECT_EQ(c.fixed, 70);
  g.time.SetTimeScale(0);
  g.Frames(60);
  EXPECT_EQ(c.fixed, 70);
  g.time.SetTimeScale(1);
  // A third of a second holds 16.67 steps of 0.02 s, so 16 or 17 run depending on the time left
  // over. Real time is not limited and still gains the full 5 seconds.
  g.Frames(1, 5.0f);  // a five-second stall counts as at most a third of a second
  EXPECT_LE(c.fixed, 70 + 17);
  EXPECT_GE(c.fixed, 70 + 16);
  EXPECT_NEAR(g.time.RealTime(), 1 + 1 + 1 + 5, 1e-3);
}

}  // namespace
}  // namespace engine
