/*
 * Checks trails and particle bursts by running whole engine frames on a NullRenderer and then
 * reading point counts, particle counts and the triangle total. Every test builds its own scene,
 * sets public fields on a component, steps time with FrameVirtual or RunFrames and looks at what
 * is left. A step lasts a sixtieth of a second, so frame counts translate directly into the
 * components' times.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

struct NullScene {
  Engine engine;
  // Must stay below engine: its initialiser calls engine.Add, and members are built in the order
  // they are declared.
  RenderSystem& rs = engine.Add(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>(720, 1280)));
  int triangles() const { return const_cast<RenderSystem&>(rs).renderer().stats().triangles; }
};

}  // namespace

TEST(RenderTrailTest, KeepsTheLastSecondsOfMovementAndFadesWhenStill) {
  NullScene s;
  auto* ball = s.engine.scene().Create("ball");
  auto* trail = ball->AddComponent<TrailRenderer>();
  trail->time = 0.24f;
  // Ten frames take about 0.17 s, inside the 0.24 s window, so no point has expired and index 0 is
  // still the oldest one, at x = 0.
  for (int i = 0; i < 10; ++i) {
    ball->SetLocalPosition({i * 0.1f, 0, 0});
    s.engine.FrameVirtual();
  }
  EXPECT_EQ(trail->positionCount(), 10);
  EXPECT_GT(s.triangles(), 0);
  EXPECT_NEAR(trail->GetPosition(0).x, 0.f, 1e-5f);

  s.engine.RunFrames(16);  // still for longer than its time: only where it stands is left
  EXPECT_LE(trail->positionCount(), 1);

  // A long flight never holds more than its capacity.
  for (int i = 0; i < 300; ++i) {
    ball->SetLocalPosition({i * 0.05f, 0, 0});
    s.engine.FrameVirtual();
  }
  EXPECT_LE(trail->positionCount(), trail->capacity);
  // At 60 frames a second, 0.24 s of steady movement leaves about 14 points, so 10 is a loose
  // floor.
  EXPECT_GE(trail->positionCount(), 10);
}

TEST(RenderTrailTest, TimeZeroHidesClearEmptiesAndReEnablingStartsFresh) {
  NullScene s;
  auto* ball = s.engine.scene().Create("ball");
  auto* trail = ball->AddComponent<TrailRenderer>();
  for (int i = 0; i < 5; ++i) {
    ball->SetLocalPosition({i * 0.1f, 0, 0});
    s.engine.FrameVirtual();
  }
  trail->time = 0;
  s.engine.FrameVirtual();
  // Earlier frames did draw, so zero here also needs the stats to describe the latest frame and
  // not a running total.
  EXPECT_EQ(s.triangles(), 0);

  trail->time = 0.24f;
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);

  for (int i = 0; i < 3; ++i) {
    ball->SetLocalPosition({i * 0.1f, 1, 0});
    s.engine.FrameVirtual();
  }
  // Points from the old place must go, or the trail would stretch from y = 1 across to (5, 5).
  ball->SetActive(false);
  ball->SetLocalPosition({5, 5, 0});  // pooled and placed elsewhere
  ball->SetActive(true);
  EXPECT_EQ(trail->positionCount(), 0);

  trail->emitting = false;
  ball->SetLocalPosition({6, 5, 0});
  s.engine.FrameVirtual();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST(RenderParticleTest, BurstLivesItsLifetimeThenFinishesOnce) {
  NullScene s;
  auto* o = s.engine.scene().Create("burst");
  o->SetLocalPosition({1, 2, 0});
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->burstCount = 30;
  ps->lifetime = {0.2f, 0.5f};
  ps->speed = {0, 0};
  ps->gravity = {0, -10};
  int finished = 0;
  ps->onFinished = [&](ParticleSystem&) { ++finished; };

  // Lifetimes come from a range, so the burst needs random numbers; the state is captured before
  // Play draws them.
  Random::InitState(1234);
  Random::State before = Random::GetState();
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 30);
  s.engine.RunFrames(6);  // 0.1 s: all alive, drawn, falling
  EXPECT_EQ(ps->particleCount(), 30);
  EXPECT_GT(s.triangles(), 0);
  // 6 + 30 frames are 0.6 s, beyond the 0.5 s maximum.
  s.engine.RunFrames(30);  // past the longest life
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(finished, 1);
  s.engine.RunFrames(5);
  EXPECT_EQ(finished, 1);
  // The shared game generator was never touched.
  Random::State after = Random::GetState();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(before.s[i], after.s[i]);

  ps->Play();
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(finished, 1);  // stopping is not finishing
}

TEST(RenderParticleTest, UnscaledParticlesRunWhileTheGameIsPaused) {
  struct Case {
    bool unscaled;
    bool finishes;
  };
  // Twelve frames are 0.2 s of real time, twice the fixed lifetime, but no scaled time at all once
  // timeScale is 0.
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    NullScene s;
    auto* ps = s.engine.scene().Create("burst")->AddComponent<ParticleSystem>();
    ps->lifetime = {0.1f, 0.1f};
    ps->useUnscaledTime = c.unscaled;
    ps->Play();
    s.engine.time().timeScale = 0;
    s.engine.RunFrames(12);
    EXPECT_EQ(!ps->isPlaying(), c.finishes) << "unscaled " << c.unscaled;
  }
}

TEST(RenderParticleTest, PlayOnEnableRestartsAPooledBurst) {
  NullScene s;
  auto* o = s.engine.scene().Create("burst");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->playOnEnable = true;
  ps->burstCount = 12;
  ps->lifetime = {1, 1};
  // The flag is set after the component was added, so the object goes off and on to raise an
  // enable that sees it.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 12);
}
