/*
 * Checks the engine's clock, random source and coroutines by stepping frames of virtual time,
 * where 60 frames read as one second. The scheduler tests add a component, run one frame, start
 * its routine, then step frames and read a log or flag the routine leaves behind. Random keeps
 * static state shared by the whole process, so its tests seed it before they draw.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

using namespace engine;

TEST(TimeTest, FixedStepsFollowTheTimeScale) {
  struct Case { float scale; int frames; int64_t steps; };
  // Sixty frames are one unscaled second, and physics takes 60 steps per scaled second: scale 5
  // gives 300 steps, 0.5 gives 30, and 0 gives none although frames still run.
  for (Case c : {Case{1, 60, 60}, Case{5, 60, 300}, Case{0, 60, 0}, Case{0.5f, 60, 30}}) {
    Engine e;
    e.time().timeScale = c.scale;
    e.RunFrames(c.frames);
    EXPECT_EQ(e.physicsStepCount(), c.steps) << "scale " << c.scale;
    EXPECT_NEAR(e.time().unscaledTime(), c.frames / 60.0, 1e-6);
    EXPECT_NEAR(e.time().time(), c.frames / 60.0 * c.scale, 1e-4);
  }
}

TEST(RandomTest, RangesAndSeeding) {
  Random::InitState(42);
  std::set<int> seen;
  bool sawTop = false, sawBottom = false;
  for (int i = 0; i < 20000; ++i) {
    int v = Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);  // the upper end of an integer range is never drawn
    seen.insert(v);
    float f = Random::Range(2.f, 3.f);
    ASSERT_GE(f, 2.f);
    ASSERT_LE(f, 3.f);
  }
  EXPECT_EQ(seen.size(), 4u);
  // Float ranges include both ends: the raw value reaches exactly 0 and 1 over its 23-bit lattice.
  for (int i = 0; i < 40000000 && !(sawTop && sawBottom); ++i) {
    // The draw limit is nearly five times the 2^23 = 8388608 lattice steps, and the seed set above
    // makes the outcome repeat from run to run.
    float v = Random::value();
    sawTop |= v == 1.f;
    sawBottom |= v == 0.f;
  }
  EXPECT_TRUE(sawTop && sawBottom);
  // An empty integer range gives back its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);

  Random::InitState(7);
  int a = Random::Range(0, 1000000);
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(RandomTest, FreshSeedIsReproducibleInDeterministicRuns) {
  Random::SetDeterministic(true, 11);
  int32_t a = Random::FreshSeed(), b = Random::FreshSeed();
  // Setting the same seed again restarts the sequence, so both values must come back in the same
  // order.
  Random::SetDeterministic(true, 11);
  EXPECT_EQ(Random::FreshSeed(), a);
  EXPECT_EQ(Random::FreshSeed(), b);
  EXPECT_NE(a, b);
  // The mode is static and would otherwise carry over into later tests.
  Random::SetDeterministic(false, 0);
}

namespace {
struct Waiter : Component {
  std::vector<std::string> log;
  Routine Run() {
    log.push_back("begin");
    co_await WaitForSeconds{0.5f};
    log.push_back("scaled");
    co_await WaitForSecondsRealtime{0.5f};
    log.push_back("real");
    co_await NextFrame{};
    log.push_back("next");
    co_await EndOfFrame{};
    log.push_back("end");
  }
};
}  // namespace

TEST(RoutineTest, WaitsScaledAndRealTimeAndFrames) {
  Engine e;
  auto* w = e.scene().Create("W")->AddComponent<Waiter>();
  e.FrameVirtual();
  e.time().timeScale = 0.5f;  // half speed: the scaled wait takes a real second
  w->StartCoroutine(w->Run());
  // StartCoroutine runs the body up to its first wait at once, before another frame.
  EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
  // Half a scaled second at half speed is 60 frames: 59 are too few, and two more leave one spare
  // for rounding.
  e.RunFrames(59);
  EXPECT_EQ(w->log.size(), 1u);
  e.RunFrames(2);
  ASSERT_EQ(w->log.size(), 2u);
  e.time().timeScale = 0;  // paused: only the real-time wait still runs out
  int pausedFrames = 0;
  // The cap turns a wait that never ends into a failure instead of a hang.
  while (w->log.size() < 3 && pausedFrames < 100) {
    e.FrameVirtual();
    ++pausedFrames;
  }
  EXPECT_NEAR(pausedFrames, 30, 1);
  ASSERT_EQ(w->log.size(), 3u);
  // One frame yields two entries: NextFrame resumes during it and EndOfFrame at its close.
  e.FrameVirtual();
  EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "scaled", "real", "next", "end"}));
}

TEST(RoutineTest, StoppedWhenTheObjectIsDeactivatedAndInvokeCancels) {
  Engine e;
  auto* obj = e.scene().Create("W");
  auto* w = obj->AddComponent<Waiter>();
  e.FrameVirtual();
  w->StartCoroutine(w->Run());
  int calls = 0;
  // 0.1 s is six frames, so seven are enough; had the cancelled call run too, calls would be 11.
  w->Invoke("JudgeFinish", 0.1f, [&] { ++calls; });
  w->Invoke("GameFinish", 0.1f, [&] { calls += 10; });
  w->CancelInvoke("GameFinish");
  EXPECT_TRUE(w->IsInvoking("JudgeFinish"));
  e.RunFrames(7);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(w->IsInvoking("JudgeFinish"));
  // The routine is still in its 30-frame wait here. Deactivating drops it for good: switching the
  // object back on does not resume it, even after 120 frames.
  obj->SetActive(false);
  obj->SetActive(true);
  e.RunFrames(120);
  EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
  EXPECT_EQ(e.scheduler().routineCount(), 0u);
}

TEST(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
  Engine e;
  struct SelfStopper : Component {
    bool after = false;
    Routine Run() {
      co_await NextFrame{};
      gameObject().SetActive(false);
      after = true;  // still runs: the frame is destroyed once it suspends
      co_await NextFrame{};
      // Reached only if the routine were resumed after the deactivation, so a flag that stays true
      // proves it was not.
      after = false;
    }
  };
  auto* s = e.scene().Create("S")->AddComponent<SelfStopper>();
  e.FrameVirtual();
  s->StartCoroutine(s->Run());
  e.RunFrames(5);
  EXPECT_TRUE(s->after);
  EXPECT_EQ(e.scheduler().routineCount(), 0u);
}
