/*
 * Tests named tween clips on a scene object: starting, stopping, restarting, and what happens when
 * their tweens are killed. Each clip is registered as a builder function that makes its tween when
 * needed, and the tween is then kept and reused. Frames last a sixtieth of a second, so 12 of them
 * cover the 0.2 s pop and 30 the 0.5 s slide.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

class TweenAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first, so the manager is in place before any clip creates a tween.
    TweenManager::Init(engine);
    obj = engine.scene().Create("comboGo");
    anim = obj->AddComponent<TweenAnimation>();
    // A pop: from nothing to full size, and a slide that other code may stop half way.
    anim->AddClip("combo_show", [this](SceneObject& o) {
      // Counts builder runs, which tells a rewound tween from a newly made one.
      ++builds;
      o.SetLocalScale({0, 0, 1});
      return Tweens::DOScale(&o, 1.f, 0.2f).SetEase(Ease::OutBack);
    });
    anim->AddClip("slide", [](SceneObject& o) { return Tweens::DOLocalMove(&o, {100, 0, 0}, 0.5f); });
  }

  Engine engine;
  SceneObject* obj = nullptr;
  TweenAnimation* anim = nullptr;
  int builds = 0;
};

TEST_F(TweenAnimationTest, RestartReplaysAClipFromTheBeginningById) {
  EXPECT_FALSE(anim->IsPlaying("combo_show"));
  EXPECT_TRUE(anim->Restart("combo_show"));
  EXPECT_TRUE(anim->IsPlaying("combo_show"));
  engine.RunFrames(6);
  // Halfway through, OutBack has already overshot to about 1.09.
  EXPECT_GT(obj->localScale().x, 0.5f);
  EXPECT_TRUE(anim->Restart("combo_show"));  // mid-way: starts over from nothing
  // Rewinding the kept tween restores the zero scale; the builder, which also sets it, does not
  // run again.
  EXPECT_FLOAT_EQ(obj->localScale().x, 0.f);
  engine.RunFrames(12);
  EXPECT_NEAR(obj->localScale().x, 1.f, 1e-4f);
  EXPECT_FALSE(anim->IsPlaying("combo_show"));
  EXPECT_TRUE(anim->tween("combo_show").IsActive());  // kept for the next restart
  anim->Restart("combo_show");
  EXPECT_FLOAT_EQ(obj->localScale().x, 0.f);
  EXPECT_EQ(builds, 1);
}

TEST_F(TweenAnimationTest, StopPlayAndUnknownIds) {
  anim->Play("slide");
  engine.RunFrames(6);
  anim->Stop("slide");
  const float stoppedAt = obj->localPosition().x;
  // Long enough to finish the slide, had Stop not held it.
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(obj->localPosition().x, stoppedAt);
  anim->Play("slide");  // resumes where it stopped
  // 6 + 24 frames make up the full 0.5 s, so the stopped time did not count.
  engine.RunFrames(24);
  EXPECT_NEAR(obj->localPosition().x, 100.f, 1e-3f);
  EXPECT_FALSE(anim->Play("ice_show"));
  EXPECT_FALSE(anim->IsPlaying("ice_show"));
}

TEST_F(TweenAnimationTest, KilledClipsAreRebuiltAndDieWithTheirObject) {
  anim->Restart("combo_show");
  TweenManager& tweens = *engine.Get<TweenManager>();
  tweens.KillTweens(obj);  // e.g. a pooled piece stopping its tweens
  EXPECT_FALSE(anim->IsPlaying("combo_show"));
  anim->Restart("combo_show");
  // A killed tween cannot be rewound, so Restart has to call the builder a second time.
  EXPECT_EQ(builds, 2);
  EXPECT_TRUE(anim->IsPlaying("combo_show"));
  engine.scene().Destroy(obj);
  engine.RunFrames(1);
  EXPECT_EQ(tweens.liveCount(), 0u);
}

}  // namespace
}  // namespace engine
