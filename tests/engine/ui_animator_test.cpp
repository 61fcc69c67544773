/*
 * Runs an animator on a panel whose two states play tween clips, and watches the state name, the
 * clip length, the panel's scale and the end-of-state events. An integer parameter picks the state
 * and takes effect at the animator's next update, so tests set it, run frames and then look.
 * Play() is the direct way and switches within the call. The later tests cover pausing, hiding and
 * a missing clip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "ui_widgets_fixture.h"

using namespace engine;

namespace {

// A panel whose in clip grows it to scale 1 in 0.5 s and whose out clip shrinks it to 0 in 0.25 s.
class UiAnimatorTest : public UiScreen {
 protected:
  UiAnimatorTest() {
    panel = Element("panel", {0, 0}, {400, 400});
    auto* clips = panel->AddComponent<TweenAnimation>();
    clips->AddClip("panel_in", [](SceneObject& o) {
      // The in clip sets its own start scale, so replaying it grows from 0 whatever the scale was
      // before. The out clip starts from the current scale.
      o.SetLocalScale({0, 0, 1});
      return Tweens::DOScale(&o, 1.f, 0.5f).SetEase(Ease::Linear);
    });
    clips->AddClip("panel_out", [](SceneObject& o) { return Tweens::DOScale(&o, 0.f, 0.25f).SetEase(Ease::Linear); });
    anim = panel->AddComponent<Animator>();
    anim->AddAnimState("In", "panel_in", 0).AddAnimState("Out", "panel_out", 1);
    // The list of ended states is what shows that each state ends once and in which order.
    anim->onStateEnd.Add([this](const std::string& s) { ended.push_back(s); });
  }
  float scale() const { return panel->localScale().x; }

  SceneObject* panel;
  Animator* anim;
  std::vector<std::string> ended;
};

TEST_F(UiAnimatorTest, AnimStatePicksTheClipAndEachStateEndsOnce) {
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "In");
  EXPECT_FLOAT_EQ(anim->currentStateLength(), 0.5f);
  // 15 frames are 0.25 s, half of the linear 0.5 s clip.
  Frames(15);
  EXPECT_NEAR(scale(), 0.5f, 0.05f);
  Frames(30);
  EXPECT_FLOAT_EQ(scale(), 1.f);
  EXPECT_EQ(ended, std::vector<std::string>{"In"});

  anim->SetInteger(Animator::kAnimState, 1);
  EXPECT_EQ(anim->currentStateName(), "In") << "the state changes at the animator's next update";
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Out");
  EXPECT_FLOAT_EQ(anim->currentStateLength(), 0.25f);
  anim->SetInteger(Animator::kAnimState, 1);  // set again: no restart
  Frames(20);
  EXPECT_FLOAT_EQ(scale(), 0.f);
  EXPECT_EQ(ended, (std::vector<std::string>{"In", "Out"}));
}

TEST_F(UiAnimatorTest, ARoutineWaitingForTheEndOfTheFrameReadsTheNewState) {
  Frames(2);
  std::vector<float> lengths;
  auto* runner = Element("runner", {0, 0}, {1, 1}, nullptr, false)->AddComponent<TweenAnimation>();
  // The pointers are passed as arguments and not captured: a coroutine copies its parameters into
  // its own frame, while captures would die with the temporary lambda at the end of this
  // statement.
  runner->StartCoroutine([](Animator* a, std::vector<float>* out) -> Routine {
    a->SetInteger(Animator::kAnimState, 1);
    out->push_back(a->currentStateLength());  // at once: still the in state
    // The wait resumes after the animator's update in the same frame, so the length read next
    // belongs to the new state.
    co_await EndOfFrame{};
    out->push_back(a->currentStateLength());
  }(anim, &lengths));
  Frames(2);
  EXPECT_EQ(lengths, (std::vector<float>{0.5f, 0.25f}));
}

TEST_F(UiAnimatorTest, UnscaledModeKeepsPlayingWhileTheGameIsPaused) {
  engine.time().timeScale = 0;
  Frames(10);
  EXPECT_FLOAT_EQ(scale(), 0.f) << "scaled time stands still";
  // The mode is changed in the middle of a state and must apply to the clip already in play, which
  // then needs 30 frames for its 0.5 s.
  anim->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
  Frames(30);
  EXPECT_FLOAT_EQ(scale(), 1.f);
  anim->SetInteger(Animator::kAnimState, 1);
  Frames(20);
  EXPECT_FLOAT_EQ(scale(), 0.f) << "the mode carries over to the next state";
  engine.time().timeScale = 1;
}

TEST_F(UiAnimatorTest, ShowingThePanelAgainReplaysTheStateItsParametersPick) {
  Frames(40);
  anim->SetInteger(Animator::kAnimState, 1);
  Frames(20);
  panel->SetActive(false);
  // Set while the panel is inactive. The parameter has to be kept and must decide the state
  // entered once the panel is active again.
  anim->SetInteger(Animator::kAnimState, 0);  // what a panel does when it is shown again
  panel->SetActive(true);
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "In");
  EXPECT_LT(scale(), 0.1f) << "from the start of the in clip";
}

TEST_F(UiAnimatorTest, PlayEntersAStateDirectlyAndUnknownNamesChangeNothing) {
  Frames(1);
  EXPECT_TRUE(anim->Play("Out"));
  EXPECT_EQ(anim->currentStateName(), "Out");
  // The parameter still holds 0, which stands for the in state; only a change of it may cause a
  // switch.
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Out") << "an unchanged parameter does not pull it back";
  EXPECT_FALSE(anim->Play("Nope"));
  EXPECT_EQ(anim->currentStateName(), "Out");
}

TEST_F(UiAnimatorTest, AStateWithoutItsClipHasNoLengthAndEndsAtOnce) {
  anim->AddAnimState("Broken", "no_such_clip", 2);
  Frames(1);
  // With no clip there is nothing to wait for, so the length is 0 and the end event comes in the
  // same frame as the entry.
  anim->SetInteger(Animator::kAnimState, 2);
  Frames(1);
  EXPECT_EQ(anim->currentStateName(), "Broken");
  EXPECT_FLOAT_EQ(anim->currentStateLength(), 0.f);
  EXPECT_EQ(ended.back(), "Broken");
}

}  // namespace
