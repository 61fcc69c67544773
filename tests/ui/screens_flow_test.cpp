// The panel framework and the main panel's flow on the real scene, headless: leaving a panel at
// every time scale, the back key reaching every active panel, pause and continue, the resume offer,
// and the hand-over of a lost game.
#include <gtest/gtest.h>

#include "app/DesktopKeys.h"
#include "audio/AudioManager.h"
#include "audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Animator.h"
#include "game/utils.h"
#include "scene/save_app_fixture.h"
#include "services/AnalysisManager.h"
#include "ui/KeyBoardListener.h"
#include "ui/UIManager.h"
#include "ui/panels/PassPanel.h"
#include "ui/panels/PausePanel.h"
#include "engine/tween/Tweens.h"
#include "game/TouchBase.h"
#include "ui/helpers/AnimatorAnim.h"
#include "ui/panels/ResumePanel.h"
#include "ui/panels/TeachGamePanel.h"

namespace {

class ScreensFlow : public SavedGameApp {
 protected:
  UIManager& ui() { return *UIManager::selfInstance; }
  PausePanel& pause() { return *ui().pausePanel; }
  ResumePanel& resume() { return *ui().resumePanel; }
  bool Shown(const BasePanel& p) { return p.gameObject().activeSelf(); }
  void Back() {
    engine::Input::Current()->InjectBack();
    Seconds(0.05f);
  }
  // Into play: the first touch takes the home layer away; the shot's balls go out.
  void Play() {
    ASSERT_TRUE(RunUntil([&] { return Settled(); }, 5.f));
    Fire(0.3f);
    ASSERT_FALSE(panel->onHomeLayer());
  }
  void PauseAndWait() {
    panel->OnPause();
    ASSERT_TRUE(RunUntil([&] { return Shown(pause()); }, 0.5f)) << "the pause panel opens a frame later";
  }
};

TEST_F(ScreensFlow, PauseFreezesTheGameAndContinueBringsItBack) {
  Launch();
  Play();
  const float scale = engine->time().timeScale;
  PauseAndWait();
  EXPECT_EQ(game->status, PLAYSTATUS::STOP);
  EXPECT_EQ(engine->time().timeScale, 0.f);
  EXPECT_FALSE(StoredProfile().dataDotsList.empty()) << "pausing stores the game";
  const int64_t rounds = game->rollNumber;
  Seconds(1.f);
  EXPECT_EQ(game->rollNumber, rounds) << "nothing moves while paused";

  pause().OnResume();
  pause().OnResume();  // a double tap continues once
  ASSERT_TRUE(RunUntil([&] { return !Shown(pause()); }, 1.f)) << "the close runs in real time at scale 0";
  EXPECT_EQ(game->status, PLAYSTATUS::RUN);
  EXPECT_EQ(engine->time().timeScale, scale);
  EXPECT_FALSE(panel->isEnd);
}

// The desktop's P pauses and, pressed again on the pause panel, resumes; on the restart question
// it does nothing (that question is answered by its buttons or the back key).
TEST_F(ScreensFlow, PTogglesPause) {
  Launch();
  engine->scene().Create("DesktopKeys")->AddComponent<DesktopKeys>();
  Play();
  auto pressP = [&] {
    engine::Input::Current()->InjectKey(SDL_SCANCODE_P, true);
    engine->FrameVirtual();
    engine::Input::Current()->InjectKey(SDL_SCANCODE_P, false);
    engine->FrameVirtual();
  };
  pressP();
  ASSERT_TRUE(RunUntil([&] { return Shown(pause()) && !pause().isEnd; }, 1.f));
  pressP();
  ASSERT_TRUE(RunUntil([&] { return !Shown(pause()); }, 1.f)) << "a second P resumes";
  EXPECT_EQ(game->status, PLAYSTATUS::RUN);

  PauseAndWait();
  RunUntil([&] { return !pause().isEnd; }, 1.f);
  pause().showTipPanel();
  Seconds(0.5f);
  pressP();
  Seconds(0.5f);
  EXPECT_EQ(game->status, PLAYSTATUS::STOP) << "P on the restart question resumes nothing";
}

// The pause panel's own switches turn sound and music off and on, show which, and are what the next
// launch starts with.
TEST_F(ScreensFlow, PauseSwitchesTurnSoundAndMusicOffAndSurviveARestart) {
  Launch();
  Play();
  PauseAndWait();
  ASSERT_TRUE(AudioSystem::isSound);
  ASSERT_TRUE(AudioManager::GetMusicStatus());
  EXPECT_TRUE(pause().soundon->activeSelf());
  pause().OnSound();
  pause().OnMusic();
  EXPECT_FALSE(AudioSystem::isSound);
  EXPECT_FALSE(AudioManager::GetMusicStatus());
  EXPECT_TRUE(pause().soundoff->activeSelf());
  EXPECT_FALSE(pause().soundon->activeSelf());
  EXPECT_TRUE(pause().musicoff->activeSelf());
  EXPECT_FALSE(pause().musicon->activeSelf());
  Kill();
  Launch();
  EXPECT_FALSE(AudioSystem::isSound) << "sound off survives a restart";
  EXPECT_FALSE(AudioManager::GetMusicStatus());
  Play();
  PauseAndWait();
  EXPECT_TRUE(pause().soundoff->activeSelf()) << "reopened: still off";
  pause().OnSound();
  pause().OnMusic();
  EXPECT_TRUE(AudioSystem::isSound);
  EXPECT_TRUE(AudioManager::GetMusicStatus());
  EXPECT_TRUE(pause().musicon->activeSelf());
}

// The first-game hint: on the home screen of the very first start, gone with the first touch,
// and never again on later starts.
TEST_F(ScreensFlow, FirstGameHintShowsOnTheFirstStartOnly) {
  Launch();
  auto hint = [&] { return ui().teachGamePanel && ui().teachGamePanel->gameObject().activeInHierarchy(); };
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 5.f));
  EXPECT_TRUE(hint()) << "the first start shows it";
  Play();
  EXPECT_FALSE(hint()) << "the first touch takes it away";
  Kill();
  Launch();
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 5.f));
  EXPECT_FALSE(hint()) << "a later start does not show it";
}

TEST_F(ScreensFlow, PausingTwiceQuicklyOpensOnePausePanelAndHomeIgnoresPause) {
  Launch();
  panel->OnPause();
  Seconds(0.1f);
  EXPECT_FALSE(Shown(pause())) << "no pause on the home layer";
  EXPECT_EQ(game->status, PLAYSTATUS::RUN);
  Play();
  panel->OnPause();
  panel->OnPause();
  Seconds(0.1f);
  EXPECT_TRUE(Shown(pause()));
  EXPECT_TRUE(panel->isEnd);
}

// Leaving waits 0.16 s, plays the out-state, then acts: in scaled time at scale 1 (after the frame
// the out-state starts in), in real time at any other scale, waiting the length of the state that
// was current when the out-state was asked for, plus 0.03 s; so it completes while paused or
// fast-forwarded.
TEST_F(ScreensFlow, LeavingAPanelCompletesAtEveryTimeScaleAndOnlyOnce) {
  Launch();
  for (float scale : {1.f, 0.f, 5.f}) {
    SCOPED_TRACE(scale);
    pause().gameObject().SetActive(true);
    Seconds(0.3f);  // the in-animation is over
    engine->time().timeScale = scale;
    int ran = 0;
    const double began = engine->time().unscaledTime();
    double at = -1;
    pause().NextFunction([&] { ++ran; at = engine->time().unscaledTime(); });
    pause().NextFunction([&] { ran += 10; });  // ignored: already leaving
    ASSERT_TRUE(RunUntil([&] { return ran > 0; }, 2.f));
    Seconds(0.2f);
    EXPECT_EQ(ran, 1);
    auto* clips = pause().gameObject().Find("allpa")->GetComponent<engine::TweenAnimation>();
    const double inLength = clips->tween(BasePanel::kInClip).Duration();
    const double outLength = clips->tween(BasePanel::kOutClip).Duration();
    const double expected = scale == 1.f ? 0.16 + 1.0 / 60 + outLength : 0.16 + inLength + 0.03;
    const double wait = at - began;
    EXPECT_NEAR(wait, expected, 3.0 / 60) << "waited " << wait;
    pause().gameObject().SetActive(false);
    engine->time().timeScale = 1;
  }
}

TEST_F(ScreensFlow, NextPanelToAPanelLeftOpenUnderneathOnlyEndsItsBusyState) {
  Launch();
  Play();
  PauseAndWait();
  ASSERT_TRUE(panel->isEnd);
  const int64_t rounds = game->rollNumber;
  pause().NextPanel(&panel->gameObject());
  ASSERT_TRUE(RunUntil([&] { return !Shown(pause()); }, 1.f));
  EXPECT_FALSE(panel->isEnd);
  EXPECT_FALSE(panel->onHomeLayer()) << "not shown again: the home layer would be back";
  EXPECT_EQ(game->rollNumber, rounds);
  EXPECT_EQ(ui().curMainPanel, panel);
  EXPECT_EQ(ui().prePanel, &pause());
}

TEST_F(ScreensFlow, TheBackKeyReachesEveryActivePanel) {
  Launch();
  Play();
  Back();  // in play: the main panel pauses
  ASSERT_TRUE(RunUntil([&] { return Shown(pause()); }, 0.5f));
  EXPECT_EQ(ui().kbl->onBackKeyEvent.size(), 2u) << "the main panel and the pause panel listen";
  Back();  // the pause panel continues; the busy main panel ignores it
  ASSERT_TRUE(RunUntil([&] { return !Shown(pause()); }, 1.f));
  EXPECT_EQ(game->status, PLAYSTATUS::RUN);
  EXPECT_EQ(ui().kbl->onBackKeyEvent.size(), 1u);
}

class ResumeOffer : public ScreensFlow, public ::testing::WithParamInterface<bool> {};

TEST_P(ResumeOffer, ASavedGameIsOfferedAndContinuesOrRestarts) {
  const bool carryOn = GetParam();
  Launch();
  Play();
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 30.f));
  const int64_t rounds = game->rollNumber;
  platform().RaiseFocus(false);  // stores the game
  Kill();
  Launch();
  ASSERT_TRUE(Shown(resume())) << "the offer is on top";
  EXPECT_FALSE(GamePanel::ismain);
  EXPECT_EQ(game->rollNumber, rounds) << "the saved board is already back behind it";
  if (carryOn) resume().OnResume();
  else Back();  // the back key on the offer starts a new game
  ASSERT_TRUE(RunUntil([&] { return !Shown(resume()); }, 1.f));
  Seconds(0.3f);
  EXPECT_TRUE(GamePanel::ismain);
  if (carryOn) {
    EXPECT_FALSE(panel->onHomeLayer());
    EXPECT_EQ(game->rollNumber, rounds);
    EXPECT_EQ(game->status, PLAYSTATUS::RUN);
  } else {
    EXPECT_TRUE(panel->onHomeLayer());
    EXPECT_FALSE(game->resumedFromSave);
    EXPECT_TRUE(StoredProfile().dataDotsList.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Choices, ResumeOffer, ::testing::Values(true, false),
                         [](const auto& tc) { return tc.param ? "Continue" : "Restart"; });

// An animation kept by the clock switch runs in real time in play, and at the game's fast rate once
// the player turns fast mode on.
TEST_F(ScreensFlow, AnimationsFollowTheFastClockInFastMode) {
  Launch();
  Play();
  auto* obj = engine->scene().Create("Pulse");
  auto* clips = obj->AddComponent<engine::TweenAnimation>();
  clips->AddClip("pulse", [](engine::SceneObject& o) { return engine::Tweens::DOScale(&o, 2.f, 60.f); });
  auto* animator = obj->AddComponent<engine::Animator>();
  animator->clips = clips;
  animator->AddState("Pulse", "pulse");
  animator->SetDefaultState("Pulse");
  obj->AddComponent<AnimatorAnim>();
  engine->RunFrames(2);
  ASSERT_EQ(animator->currentStateName(), "Pulse");
  // Seconds played of the clip per real second, over half a second.
  const auto rate = [&] {
    const float played = animator->currentStateTime();
    const double real = engine->time().unscaledTime();
    engine->RunFrames(30);
    return (animator->currentStateTime() - played) / (engine->time().unscaledTime() - real);
  };
  EXPECT_NEAR(rate(), 1.0, 0.05) << "real time outside fast mode";
  panel->OnFast();
  engine->FrameVirtual();
  const float fastScale = engine->time().timeScale;
  ASSERT_GT(fastScale, 1.f) << "fast mode speeds the game clock";
  EXPECT_NEAR(rate(), fastScale, 0.05 * fastScale) << "the fast game clock in fast mode";
  panel->OnStopFast();
  engine->FrameVirtual();
  EXPECT_NEAR(rate(), 1.0, 0.05) << "real time again";
}

// The tap on the resume button must not become an aim: a press in the frame the game comes back is
// not polled (held, it never starts one), and the next press aims as usual.
TEST_F(ScreensFlow, APressInTheFrameOfTheResumeStartsNoAim) {
  Launch();
  Play();
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 30.f));
  platform().RaiseFocus(false);  // stores the game
  Kill();
  Launch();
  ASSERT_TRUE(Shown(resume()));
  resume().OnResume();
  ASSERT_TRUE(RunUntil([] { return Game::iszidongfaqiu; }, 1.f)) << "the resume asks for one frame without touch";
  engine::Input& input = *engine::Input::Current();
  TouchBase& touch = *game->touchBase;
  const engine::Vec2 onBoard{360.f, 900.f};
  input.InjectTouch(engine::TouchPhase::Began, onBoard);
  engine->FrameVirtual();
  EXPECT_FALSE(Game::iszidongfaqiu) << "for one frame only";
  input.InjectTouch(engine::TouchPhase::Moved, {onBoard.x + 20.f, onBoard.y});
  engine->RunFrames(3);
  EXPECT_FALSE(touch.touchStarted) << "the press that resumed the game starts no aim, even when held";
  input.InjectTouch(engine::TouchPhase::Ended, onBoard);
  engine->RunFrames(2);
  EXPECT_FALSE(game->topWidget->isShot) << "and its release fires nothing";

  input.InjectTouch(engine::TouchPhase::Began, onBoard);
  engine->FrameVirtual();
  EXPECT_TRUE(touch.touchStarted) << "the next press aims";
  input.InjectTouch(engine::TouchPhase::Ended, onBoard);
  engine->RunFrames(2);
}

// A board on which no ball was ever fired is no game to resume: the next start asks nothing and
// goes on with that board (so balls added to it, like the daily bonus, are kept).
TEST_F(ScreensFlow, ABoardWithoutAVolleyIsNotOfferedAndGoesOnQuietly) {
  Launch();
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 5.f));
  game->ForceAddDot(2, 1);
  game->SaveGame();
  const size_t balls = GameUser::Instance().dataDotsList.size();
  ASSERT_GT(balls, 1u);
  platform().RaiseFocus(false);
  Kill();
  Launch();
  Seconds(0.5f);
  EXPECT_FALSE(Shown(resume())) << "no question for a board without a volley";
  EXPECT_TRUE(panel->onHomeLayer());
  EXPECT_TRUE(game->resumedFromSave);
  EXPECT_EQ(static_cast<size_t>(game->controlBalls), balls) << "the board's balls are kept";
}

TEST_F(ScreensFlow, ALostGameIsHandedOverToTheGameOverPanelAfterHalfASecond) {
  Launch();
  Play();
  panel->targetScore = 4321;
  int handedOver = 0;
  panel->onGameFinished.push_back([&] { ++handedOver; });
  game->GameFinish();
  Seconds(0.4f);
  EXPECT_EQ(handedOver, 0) << "0.5 s of play time first";
  EXPECT_FALSE(PassPanel::intance && Shown(*PassPanel::intance));
  Seconds(0.5f);
  EXPECT_EQ(handedOver, 1);
  ASSERT_NE(PassPanel::intance, nullptr);
  ASSERT_TRUE(RunUntil([&] { return Shown(*PassPanel::intance); }, 1.f)) << "then the game-over panel";
  EXPECT_FALSE(game->resumedFromSave);
}

TEST_F(ScreensFlow, AReviveGoesOnWithTheBallsOnAFreshBoardWithoutTheResumeOffer) {
  Launch();
  Play();
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 30.f));
  const int balls = game->controlBalls;
  panel->OnRevive();
  Seconds(0.5f);
  EXPECT_FALSE(Shown(resume())) << "a revive is no saved game to offer";
  EXPECT_FALSE(panel->onHomeLayer()) << "straight back to play";
  EXPECT_EQ(game->status, PLAYSTATUS::RUN);
  EXPECT_EQ(game->controlBalls, balls + 5);
  EXPECT_FALSE(game->isNewGame) << "no second revive";
  EXPECT_FALSE(panel->isrevive);
}

// What the analytics hear, in order.
class HeardEvents : public AnalysisManager {
 public:
  std::vector<std::pair<std::string, std::string>> heard;

 protected:
  void Send(const std::string& key, const Values& dic) override {
    heard.push_back({key, dic.empty() ? std::string() : dic.front().second});
  }
};

TEST_F(ScreensFlow, StaysInTheForegroundAreReportedFromTheLastFocusLossAndShortOnesAreNot) {
  Launch();
  auto* events = engine->scene().Create("Analytics")->AddComponent<HeardEvents>();
  ui().StartTime = utils::GetTimeStamp(true) - 30;  // thirty seconds in the foreground
  platform().RaiseFocus(false);
  ASSERT_EQ(events->heard.size(), 1u);
  EXPECT_EQ(events->heard[0].first, "T02");
  EXPECT_EQ(events->heard[0].second, "30");
  ui().OnApplicationQuit();  // straight after: too short to report
  EXPECT_EQ(events->heard.size(), 1u);
  ui().StartTime = utils::GetTimeStamp(true) - 2;
  ui().OnApplicationQuit();
  ASSERT_EQ(events->heard.size(), 2u);
  EXPECT_EQ(events->heard[1].second, "2");
  // No interstitial can be shown today: a focus gain leaves the stored time alone.
  platform().RaiseFocus(true);
  EXPECT_EQ(Storage::GetLastFocusAdTime(), 0);
}

}  // namespace
