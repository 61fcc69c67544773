/*
 * Drives tweens through whole engine frames on the virtual clock and compares object state,
 * callbacks and handle state at chosen frame counts. Tweens are created through the static Tweens
 * functions, advance when the engine runs frames, and write to their target or setter. Single
 * tweens come first, then sequences, then lifetime: destroyed targets, kills, stale handles,
 * restarts and pool reuse. The frame counts are part of the checks, since many of them land
 * exactly on the end of a tween or loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

constexpr float kTol = 1e-3f;

void ExpectVec(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, kTol);
  EXPECT_NEAR(a.y, b.y, kTol);
  EXPECT_NEAR(a.z, b.z, kTol);
}

class TweenTest : public ::testing::Test {
 protected:
  // Declaration order matters: members are initialised top to bottom, and both the manager
  // reference and the object come out of the engine.
  Engine engine;
  TweenManager& tweens = TweenManager::Init(engine);
  SceneObject* obj = engine.scene().Create("obj");
  // Frames of the virtual clock (1/60 s each).
  static int Frames(float seconds) { return static_cast<int>(seconds * 60.f + 0.5f); }
};

TEST_F(TweenTest, TweensReachTheirEndAfterTheirDurationAndNotBefore) {
  obj->SetPosition({10, 20, 0});
  float value = 2;
  Tweens::DOMove(obj, {110, -80, 0}, 0.5f);
  Tweens::DOScale(obj, {2, 3, 1}, 0.25f);
  // The getter supplies the start value 2 and the setter receives each new one. Both capture the
  // local by reference, so it has to outlive the tween.
  Tweens::DOFloat([&] { return value; }, [&](float v) { value = v; }, 12.f, 0.5f).SetEase(Ease::Linear);

  // 0.25 s is 15 frames. That finishes the scale but is only half of the move and the float, so
  // one step checks both an ended and a running tween.
  engine.RunFrames(Frames(0.25f));
  ExpectVec(obj->localScale(), {2, 3, 1});
  EXPECT_NEAR(value, 7.f, 0.05f);  // linear: half way at half time
  EXPECT_LT(obj->position().x, 110.f - 1.f);

  engine.RunFrames(Frames(0.25f));
  ExpectVec(obj->position(), {110, -80, 0});
  EXPECT_FLOAT_EQ(value, 12.f);
  EXPECT_EQ(tweens.liveCount(), 0u);  // finished tweens go back to the pool
}

TEST_F(TweenTest, LocalMoveRotateAndColourFollowTheirTarget) {
  SceneObject* parent = engine.scene().Create("parent");
  parent->SetPosition({100, 0, 0});
  obj->SetParent(parent);
  // Set after parenting, so the start is local zero whatever reparenting did to the position. With
  // the parent at x = 100, the local end 5 becomes 105 in the world.
  obj->SetLocalPosition({0, 0, 0});
  Color tint = Color::White();
  Tweens::DOLocalMove(obj, {5, 5, 0}, 0.2f);
  Tweens::DOLocalRotate(obj, 90.f, 0.2f);
  Tweens::DOColor([&] { return tint; }, [&](Color c) { tint = c; }, Color::Clear(), 0.2f);
  engine.RunFrames(Frames(0.2f));
  ExpectVec(obj->localPosition(), {5, 5, 0});
  ExpectVec(obj->position(), {105, 5, 0});
  EXPECT_NEAR(obj->localRotation(), 90.f, kTol);
  EXPECT_EQ(tint, Color::Clear());
}

TEST_F(TweenTest, RelativeDelayAndOnComplete) {
  obj->SetLocalPosition({1, 1, 0});
  int completions = 0;
  // Relative means the end is an offset from the start: (1, 1) plus (10, 0) gives (11, 1). The
  // delay comes before the 0.1 s of movement, so the total is 18 frames.
  Tweens::DOLocalMove(obj, {10, 0, 0}, 0.1f).SetRelative().SetDelay(0.2f).OnComplete([&] { ++completions; });
  engine.RunFrames(Frames(0.2f));
  ExpectVec(obj->localPosition(), {1, 1, 0});  // still waiting for the delay
  engine.RunFrames(Frames(0.1f));
  ExpectVec(obj->localPosition(), {11, 1, 0});
  EXPECT_EQ(completions, 1);
  // Running on past the end shows that completion is reported once and not on every later frame.
  engine.RunFrames(10);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, UnscaledTweensRunWhilePausedAndScaledOnesWait) {
  SceneObject* other = engine.scene().Create("other");
  engine.time().timeScale = 0;
  // SetUpdate(true) puts the tween on unscaled time, so it runs at time scale 0. The single-number
  // form scales x and y and leaves z at 1.
  Tweens::DOScale(obj, 2.f, 0.2f).SetUpdate(true);
  Tweens::DOScale(other, 2.f, 0.2f);
  engine.RunFrames(Frames(0.2f));
  ExpectVec(obj->localScale(), {2, 2, 1});
  ExpectVec(other->localScale(), {1, 1, 1});

  // Fast mode: scaled time runs five times faster, real-time tweens keep their pace.
  engine.time().timeScale = 5;
  SceneObject* real = engine.scene().Create("real");
  Tweens::DOScale(real, 2.f, 0.2f).SetUpdate(true);
  // Frames(0.04f) rounds 2.4 down to 2, and the extra frame makes 3. At scale 5 that is 0.25 s of
  // scaled time, enough for the waiting 0.2 s tween, while the real-time one has had just 0.05 s.
  engine.RunFrames(Frames(0.04f) + 1);
  ExpectVec(other->localScale(), {2, 2, 1});
  EXPECT_LT(real->localScale().x, 1.6f);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndEndlessLoopsKeepGoing) {
  obj->SetLocalScale({1, 1, 1});
  int done = 0;
  // The duration is that of one loop, so the way out and the way back take 6 frames each.
  // Completion belongs to the whole run and not to a loop.
  Tweens::DOScale(obj, 3.f, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
  engine.RunFrames(Frames(0.1f));
  ExpectVec(obj->localScale(), {3, 3, 1});
  engine.RunFrames(Frames(0.1f));
  ExpectVec(obj->localScale(), {1, 1, 1});
  EXPECT_EQ(done, 1);

  SceneObject* spinner = engine.scene().Create("spinner");
  TweenHandle spin = Tweens::DOLocalRotate(spinner, 360.f, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
  // 10.25 s is 20.5 loops of 0.5 s, so the spinner stands half way through a turn, at 180 degrees.
  engine.RunFrames(Frames(10.25f));
  EXPECT_TRUE(spin.IsPlaying());
  EXPECT_NEAR(spinner->localRotation(), 180.f, 0.5f);
}

TEST_F(TweenTest, SequenceRunsItemsInOrderWithIntervalsCallbacksAndJoins) {
  std::vector<std::string> log;
  obj->SetLocalScale({1, 1, 1});
  auto seq = Tweens::Sequence();
  seq.AppendCallback([&] { log.push_back("start"); })
      .Append(Tweens::DOScale(obj, 1.3f, 0.2f))
      .Append(Tweens::DOScale(obj, 1.f, 0.2f))  // starts from 1.3, where the first one left it
      .Join(Tweens::DOLocalMove(obj, {50, 0, 0}, 0.2f))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("after interval"); })
      .OnComplete([&] { log.push_back("complete"); });
  // 0.2 + 0.2 + 0.5 = 0.9: the joined move runs beside the second scale and adds nothing, and
  // callbacks take no time.
  EXPECT_NEAR(seq.Duration(), 0.9f, 1e-5f);

  engine.RunFrames(Frames(0.2f));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  EXPECT_NEAR(obj->localScale().x, 1.3f, kTol);
  engine.RunFrames(Frames(0.1f));
  EXPECT_GT(obj->localScale().x, 1.f);
  EXPECT_LT(obj->localScale().x, 1.3f);
  EXPECT_GT(obj->localPosition().x, 0.f);  // joined: moves while it scales back
  engine.RunFrames(Frames(0.1f));
  ExpectVec(obj->localScale(), {1, 1, 1});
  ExpectVec(obj->localPosition(), {50, 0, 0});
  // Frame 24 ended the second scale. Frames(0.49f) rounds 29.4 to 29, which stops at frame 53, one
  // short of 0.9 s. The next frame reaches the end of the interval and of the sequence together,
  // and the appended callback must come before the completion.
  engine.RunFrames(Frames(0.49f));
  EXPECT_EQ(log.size(), 1u);
  engine.RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "after interval", "complete"}));
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(tweens.liveCount(), 0u);
}

TEST_F(TweenTest, InsertedTweensAndLoopingSequencesRestartFromTheirStartValues) {
  obj->SetLocalPosition({0, 0, 0});
  int ticks = 0;
  auto seq = Tweens::Sequence();
  // The move occupies 0.1 to 0.2 s, and the interval is appended after the latest end, so a loop
  // lasts 0.25 s and Duration() counts all three. The callback is due at 0.05, 0.3 and 0.55 s.
  seq.Insert(0.1f, Tweens::DOLocalMove(obj, {10, 0, 0}, 0.1f).SetEase(Ease::Linear))
      .InsertCallback(0.05f, [&] { ++ticks; })
      .AppendInterval(0.05f)
      .SetLoops(3, LoopType::Restart);
  EXPECT_NEAR(seq.Duration(), 0.75f, 1e-5f);
  engine.RunFrames(14);  // 0.233 s: first loop, the move is over
  ExpectVec(obj->localPosition(), {10, 0, 0});
  EXPECT_EQ(ticks, 1);
  // 0.333 s is 0.083 s into the second loop: past the callback at 0.05 but before the move at 0.1.
  // The position must therefore have been put back by the loop restart and not by the move itself.
  engine.RunFrames(6);  // 0.333 s: second loop, the move is back at its start, waiting
  EXPECT_EQ(ticks, 2);
  ExpectVec(obj->localPosition(), {0, 0, 0});
  engine.RunFrames(25);  // 0.75 s: the end
  EXPECT_EQ(ticks, 3);
  ExpectVec(obj->localPosition(), {10, 0, 0});
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, YoyoSequencePlaysBackwards) {
  obj->SetLocalScale({1, 1, 1});
  auto seq = Tweens::Sequence();
  seq.Append(Tweens::DOScale(obj, 2.f, 0.1f).SetEase(Ease::Linear))
      .Append(Tweens::DOLocalMove(obj, {10, 0, 0}, 0.1f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  // Forward takes 0.2 s, so 0.05 s of the return has passed. Items are undone in reverse order:
  // the move is half undone while the scale still holds its end value.
  engine.RunFrames(15);  // 0.25 s: on the way back, half way through undoing the move
  ExpectVec(obj->localScale(), {2, 2, 1});
  EXPECT_NEAR(obj->localPosition().x, 5.f, 0.2f);
  engine.RunFrames(9);  // 0.4 s: back at the start
  ExpectVec(obj->localScale(), {1, 1, 1});
  ExpectVec(obj->localPosition(), {0, 0, 0});
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensAndSequencesWithoutCallbacks) {
  SceneObject* other = engine.scene().Create("other");
  bool called = false;
  TweenHandle single = Tweens::DOMove(obj, {100, 0, 0}, 1.f).OnComplete([&] { called = true; });
  auto seq = Tweens::Sequence();
  // The items have different targets. Destroying obj must end the whole sequence, although its
  // first item works on the other object, while the separate tween on that object goes on.
  seq.Append(Tweens::DOScale(other, 2.f, 0.1f))
      .Append(Tweens::DOShakePosition(obj, 0.5f, {5, 5, 0}))
      .AppendCallback([&] { called = true; });
  TweenHandle unrelated = Tweens::DOScale(other, 3.f, 1.f);
  engine.RunFrames(2);
  EXPECT_TRUE(tweens.IsTweening(obj));

  engine.scene().Destroy(obj);
  engine.RunFrames(1);
  EXPECT_FALSE(single.IsActive());
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(unrelated.IsActive());
  // Long enough for the killed tween and sequence to have finished, so a callback that survived
  // would have shown up by now.
  engine.RunFrames(Frames(1.f));
  EXPECT_FALSE(called);

  // A stale handle is inert, even after its slot was reused by a new tween.
  TweenHandle reused = Tweens::DOScale(other, 1.f, 1.f);
  single.Kill(true);
  single.Restart();
  // The callback set through the stale handle must not land on the tween now in use: that one runs
  // to its end below, and the flag has to stay false.
  single.SetEase(Ease::Linear).OnComplete([&] { called = true; });
  EXPECT_FALSE(single.IsPlaying());
  EXPECT_TRUE(reused.IsPlaying());
  engine.RunFrames(Frames(1.f));
  EXPECT_FALSE(called);
}

TEST_F(TweenTest, KillByTargetIdAndCompleteRunTheRightCallbacks) {
  int completions = 0;
  auto count = [&] { ++completions; };
  Tweens::DOScale(obj, 2.f, 1.f).OnComplete(count);
  Tweens::DOLocalMove(obj, {5, 0, 0}, 1.f).OnComplete(count);
  // With false the tweens are dropped where they stand. No frame has run, so the scale is still 1,
  // and the result is the number killed.
  EXPECT_EQ(tweens.KillTweens(obj, false), 2);
  EXPECT_EQ(completions, 0);
  ExpectVec(obj->localScale(), {1, 1, 1});

  Tweens::DOScale(obj, 2.f, 1.f).OnComplete(count).SetId("pop");
  Tweens::DOLocalMove(obj, {5, 0, 0}, 1.f).OnComplete(count).SetId("slide");
  // With true the tween jumps to its end and reports completion before it goes. This happens
  // inside the call, without a frame, and Complete() below does the same.
  EXPECT_EQ(tweens.KillById("pop", true), 1);
  EXPECT_EQ(completions, 1);
  ExpectVec(obj->localScale(), {2, 2, 1});  // completed: jumped to the end
  EXPECT_TRUE(tweens.FindById("slide").IsActive());
  tweens.FindById("slide").Complete();
  EXPECT_EQ(completions, 2);
  ExpectVec(obj->localPosition(), {5, 0, 0});
  EXPECT_FALSE(tweens.FindById("slide").IsActive());
}

TEST_F(TweenTest, CallbacksMayKillOrCreateTweensSafely) {
  int created = 0;
  TweenHandle self;
  // The handle is declared first and captured by reference, because the lambda is built before the
  // assignment gives it a value. Killing a tween from its own update callback must work while the
  // manager is updating.
  self = Tweens::DOScale(obj, 2.f, 1.f).OnUpdate([&] { self.Kill(); });
  // Chained tweens made from a completion start on the next frame.
  std::function<void()> chain = [&] {
    // The function captures itself by reference, so it must stay alive while tweens hold copies of
    // it. The counter stops the chain: calls one and two create a tween, call three does not.
    if (++created < 3) Tweens::DOLocalMove(obj, {0, 0, 0}, 0.f).OnComplete(chain);
  };
  Tweens::DelayedCall(0.f, chain);
  engine.RunFrames(1);
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(created, 1);
  // One link runs per frame, so the count reaches 3 after two of these frames and the third finds
  // nothing left to do.
  engine.RunFrames(3);
  EXPECT_EQ(created, 3);
  EXPECT_EQ(tweens.liveCount(), 0u);
}

TEST_F(TweenTest, KeptTweensRestartFromTheFirstStartValues) {
  obj->SetLocalPosition({0, 0, 0});
  // Without auto-kill a finished tween keeps its slot, so its handle can still restart or rewind
  // it. Restart() plays again from the first start value; Rewind() goes back there and stays
  // stopped.
  TweenHandle t = Tweens::DOLocalMove(obj, {10, 0, 0}, 0.1f).SetAutoKill(false);
  engine.RunFrames(Frames(0.1f));
  EXPECT_TRUE(t.IsComplete());
  ExpectVec(obj->localPosition(), {10, 0, 0});
  t.Restart();
  ExpectVec(obj->localPosition(), {0, 0, 0});  // back at the start at once
  engine.RunFrames(Frames(0.1f));
  ExpectVec(obj->localPosition(), {10, 0, 0});
  t.Rewind();
  engine.RunFrames(5);
  ExpectVec(obj->localPosition(), {0, 0, 0});
  EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, ShakesReturnToRestAndLeaveTheSharedRandomAlone) {
  // The shared generator is seeded and its state saved, then compared word by word at the end. Any
  // draw a shake took from it would change the results of other users.
  Random::InitState(42);
  const Random::State before = Random::GetState();
  obj->SetLocalPosition({100, 200, 0});
  float maxOffset = 0;
  Tweens::DOShakePosition(obj, 1.f, {6, 6, 0}, 50, 90).OnUpdate([&] {
    maxOffset = std::max(maxOffset, Vec2::Distance(obj->localPosition().xy(), {100, 200}));
  });
  Tweens::DOShakeRotation(obj, 0.5f, 15.f, 20);
  // The rotation shake is half as long as the position shake, so its return to rest is checked
  // while the other still runs.
  engine.RunFrames(Frames(0.5f));
  EXPECT_NEAR(obj->localRotation(), 0.f, kTol);
  engine.RunFrames(Frames(0.5f));
  ExpectVec(obj->localPosition(), {100, 200, 0});
  EXPECT_GT(maxOffset, 2.f);
  // The strength applies per axis, so the furthest point is the diagonal: 6 times the square root
  // of 2, about 8.49.
  EXPECT_LE(maxOffset, 6.f * 1.4143f);
  const Random::State after = Random::GetState();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(before.s[i], after.s[i]);
}

TEST_F(TweenTest, PoolIsReusedInSteadyPlay) {
  for (int round = 0; round < 50; ++round) {
    for (int i = 0; i < 20; ++i) {
      // Each round needs 20 sequences with two tweens each, 60 slots at once. They last 6 frames
      // and 7 are run, so every round can reuse the slots of the one before, and the capacity must
      // not pass 60.
      auto seq = Tweens::Sequence();
      seq.Append(Tweens::DOScale(obj, 0.9f, 0.05f)).Append(Tweens::DOScale(obj, 1.f, 0.05f));
    }
    engine.RunFrames(7);
  }
  EXPECT_EQ(tweens.liveCount(), 0u);
  EXPECT_LE(tweens.poolCapacity(), 60u);
}

TEST_F(TweenTest, BadInputIsHarmless) {
  EXPECT_FALSE(Tweens::DOMove(nullptr, {1, 1, 0}, 1.f).IsActive());
  TweenHandle nan = Tweens::DOScale(obj, 2.f, std::numeric_limits<float>::quiet_NaN());
  engine.RunFrames(1);
  ExpectVec(obj->localScale(), {2, 2, 1});  // a broken duration completes at once
  EXPECT_FALSE(nan.IsActive());
  auto seq = Tweens::Sequence();
  TweenHandle a = Tweens::DOScale(obj, 1.f, 0.1f);
  // Adding the same tween again, the sequence to itself or an empty handle must change nothing, so
  // the duration stays that of one tween.
  seq.Append(a).Append(a).Append(seq).Append(TweenHandle{});
  EXPECT_NEAR(seq.Duration(), 0.1f, 1e-5f);
  a.Kill();  // owned by the sequence
  EXPECT_TRUE(a.IsActive());
}

}  // namespace
}  // namespace engine
