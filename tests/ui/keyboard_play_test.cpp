// Play without a mouse on the real scene, headless: the keys and a virtual gamepad aim, fire,
// pause and speed up the game, and a visible focus reaches every button of every screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/DesktopKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/PadKeys.h"
#include "engine/ui/UIButton.h"
#include "game/AimSteer.h"
#include "game/TopWidget.h"
#include "screens_fixture.h"
#include "storage/GameUser.h"
#include "storage/Storage.h"
#include "support/VirtualPad.h"
#include "ui/ClickableButtons.h"
#include "ui/FocusNavigator.h"

namespace {

// Climbs the parent chain from obj, so root counts as inside itself and a null obj gives false.
bool Inside(const engine::SceneObject* obj, const engine::SceneObject& root) {
  for (; obj; obj = obj->parent())
    if (obj == &root) return true;
  return false;
}

// Drives the launched scene through injected input. Injected keys take effect only as frames run,
// so Tap and Hold inject and then step the engine, and the tests read the aim, the focus and the
// panels afterwards.
class KeyboardPlay : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Launch();
    // Added after Launch, when the scene exists; the focus navigator is looked up after it for the
    // same reason.
    engine->scene().Create("DesktopHabits")->AddComponent<DesktopKeys>();
    focus = FocusNavigator::Current();
    ASSERT_NE(focus, nullptr);
  }
  engine::Input& input() { return *engine::Input::Current(); }
  // A press and its release (the input spreads them over two frames).
  void Tap(SDL_Scancode key) {
    input().InjectKey(key, true);
    input().InjectKey(key, false);
    // One frame for the press and one for the release; after a single frame the key could still be
    // down when the test looks.
    engine->RunFrames(2);
  }
  // Keeps the key down for simulated time. The extra frame at the end lets the release arrive, so
  // two Holds in a row do not overlap.
  void Hold(SDL_Scancode key, float seconds) {
    input().InjectKey(key, true);
    Seconds(seconds);
    input().InjectKey(key, false);
    engine->FrameVirtual();
  }
  float Angle() { return AimSteer::CurrentAngle(*game); }
  bool ReadyToAim() { return RunUntil([&] { return AimSteer::CanAim(*game); }, 6.f); }
  // The direction the volley was fired along, in degrees.
  float FiredAngle() {
    // atan2 gives -180 to 180 degrees, while the aim is compared as 190, 270 and so on. Adding 360
    // and taking the remainder brings both to one range: a power along negative y is -90, and
    // becomes 270.
    const auto p = game->topWidget->power;
    return std::fmod(std::atan2(p.y, p.x) * 57.29578f + 360.f, 360.f);
  }
  // An empty name stands for no focus, so a comparison with a button's name fails instead of
  // following a null pointer.
  std::string Focused() { return focus->focused() ? focus->focused()->gameObject().name() : ""; }
  // Being shown is not enough: the wait also needs isEnd to be clear. It gives false after three
  // seconds, so callers assert on it.
  bool Open(BasePanel* p) { return RunUntil([&] { return Shown(p) && !p->isEnd; }, 3.f); }

  // Set once in SetUp after Launch; the fixture never deletes it.
  FocusNavigator* focus = nullptr;
};

TEST_F(KeyboardPlay, ArrowsAndLettersSweepTheAimSpaceFiresAlongIt) {
  ASSERT_TRUE(ReadyToAim());
  ASSERT_TRUE(panel->onHomeLayer());
  Hold(SDL_SCANCODE_RIGHT, 0.5f);
  // The aim starts at 270, so half a second adds half of kSweepSpeed. The tolerance of two degrees
  // leaves room for whole frames.
  EXPECT_NEAR(Angle(), 270 + 0.5f * DesktopKeys::kSweepSpeed, 2.f) << "Right sweeps at the key speed";
  EXPECT_FALSE(panel->onHomeLayer()) << "aiming leaves the home layer as a touch does";
  EXPECT_TRUE(game->topWidget->dotEmiter->activeSelf()) << "the aim shows";
  // Held long enough to run into the limit, so the exact comparison checks the stop and not the
  // speed. The known 190 is then the base for the fine steps.
  Hold(SDL_SCANCODE_A, 5.f);
  EXPECT_FLOAT_EQ(Angle(), 190) << "the aim stops at the flattest left";
  Hold(SDL_SCANCODE_DOWN, 1.f);
  EXPECT_NEAR(Angle(), 190 + DesktopKeys::kFineSpeed, 1.f) << "Down lowers the aim slowly";
  Hold(SDL_SCANCODE_UP, 0.5f);
  // One second of Down added kFineSpeed and half a second of Up takes half of it back, which
  // leaves kFineSpeed / 2 above 190.
  EXPECT_NEAR(Angle(), 190 + DesktopKeys::kFineSpeed / 2, 1.f) << "Up raises it";
  Hold(SDL_SCANCODE_D, 1.f);
  // Read before firing: the volley's direction, the locked aim during flight and the start of the
  // next aim are all compared with this value.
  const float aimed = Angle();
  Tap(SDL_SCANCODE_SPACE);
  EXPECT_TRUE(game->topWidget->isShot) << "Space fires";
  EXPECT_NEAR(FiredAngle(), aimed, 0.2f) << "along the aim";
  EXPECT_FALSE(game->topWidget->dotEmiter->activeSelf());
  // While the balls fly the aim keys do nothing; Space pauses, P continues.
  Hold(SDL_SCANCODE_LEFT, 0.3f);
  EXPECT_FLOAT_EQ(Angle(), aimed);
  Tap(SDL_SCANCODE_SPACE);
  ASSERT_TRUE(Open(ui().pausePanel)) << "Space pauses while the balls fly";
  Tap(SDL_SCANCODE_P);
  // Both conditions are needed, since a hidden panel alone does not prove that the game runs
  // again.
  ASSERT_TRUE(RunUntil([&] { return !Shown(ui().pausePanel) && game->status == PLAYSTATUS::RUN; }, 3.f))
      << "P continues";
  // The next volley fires by Enter from where the last one went.
  ASSERT_TRUE(ReadyToAim());
  EXPECT_NEAR(Angle(), aimed, 0.2f);
  Tap(SDL_SCANCODE_RETURN);
  EXPECT_TRUE(game->topWidget->isShot) << "Enter fires";
}

TEST_F(KeyboardPlay, ShortcutsWithCtrlOrAltNeitherAimNorFire) {
  ASSERT_TRUE(ReadyToAim());
  // Each modifier stays down through both the aim key and the fire key. As nothing may change, the
  // second round starts from the same 270 as the first.
  for (SDL_Scancode modifier : {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RALT}) {
    input().InjectKey(modifier, true);
    Hold(SDL_SCANCODE_A, 0.3f);
    Tap(SDL_SCANCODE_RETURN);
    input().InjectKey(modifier, false);
    engine->FrameVirtual();
    EXPECT_FLOAT_EQ(Angle(), 270) << "a shortcut turned the aim";
    EXPECT_FALSE(game->topWidget->isShot) << "a shortcut fired";
    EXPECT_TRUE(panel->onHomeLayer());
  }
}

TEST_F(KeyboardPlay, FTogglesFastModeDuringAVolley) {
  ASSERT_TRUE(ReadyToAim());
  Tap(SDL_SCANCODE_SPACE);
  // The fast button is not there from the first moment of a volley, so F has to wait for it.
  ASSERT_TRUE(RunUntil([&] { return panel->fastGo->activeSelf(); }, 5.f)) << "the fast button shows";
  Tap(SDL_SCANCODE_F);
  EXPECT_TRUE(game->isFast);
  EXPECT_FLOAT_EQ(engine->time().timeScale, 5);
  Tap(SDL_SCANCODE_F);
  EXPECT_FALSE(game->isFast) << "F again goes back to normal speed";
  EXPECT_LT(engine->time().timeScale, 5);
}

TEST_F(KeyboardPlay, EscapeOpensThePauseWithItsFocusOnContinueAndEnterPressesIt) {
  ASSERT_TRUE(ReadyToAim());
  // The volley comes first because Escape on the home layer opens the exit panel instead of the
  // pause.
  Tap(SDL_SCANCODE_SPACE);
  Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(Open(ui().pausePanel));
  ASSERT_TRUE(RunUntil([&] { return focus->visible(); }, 0.5f)) << "a keyboard player sees the focus at once";
  EXPECT_EQ(Focused(), "ResumeButton");
  Tap(SDL_SCANCODE_DOWN);
  EXPECT_NE(Focused(), "ResumeButton") << "Down moves the focus to the row below";
  Tap(SDL_SCANCODE_UP);
  EXPECT_EQ(Focused(), "ResumeButton");
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(RunUntil([&] { return !Shown(ui().pausePanel) && game->status == PLAYSTATUS::RUN; }, 3.f));
  EXPECT_FALSE(focus->visible()) << "back in play the keys aim again";
}

TEST_F(KeyboardPlay, EnterBuysTheFocusedUpgradeOnTheHomeScreen) {
  GameUser::Instance().AddDiamond(500);
  panel->RefreshUpgrade();
  Seconds(0.1f);
  const int level = Storage::GetBallNumLevel();
  Tap(SDL_SCANCODE_TAB);
  ASSERT_TRUE(focus->visible());
  // Stops after 20 tabs, so a button that cannot be reached fails the assertion below instead of
  // looping forever. The place of the button in the tab order does not matter.
  for (int i = 0; i < 20 && Focused() != "BallNumButton"; ++i) Tap(SDL_SCANCODE_TAB);
  ASSERT_EQ(Focused(), "BallNumButton");
  Tap(SDL_SCANCODE_RETURN);
  EXPECT_EQ(Storage::GetBallNumLevel(), level + 1) << "Enter pressed the focused button";
  // Enter is also the fire key; staying on the home layer shows that the focused button took the
  // press.
  EXPECT_TRUE(panel->onHomeLayer()) << "and fired nothing";
  // The mouse takes over: the focus hides.
  input().InjectTouch(engine::TouchPhase::Began, {5, 5});
  input().InjectTouch(engine::TouchPhase::Ended, {5, 5});
  engine->RunFrames(2);
  EXPECT_FALSE(focus->visible());
}

TEST_F(KeyboardPlay, MinimisingTheWindowPausesAndRestoringLosesNothing) {
  ASSERT_TRUE(ReadyToAim());
  Tap(SDL_SCANCODE_SPACE);
  const int64_t score = panel->targetScore;
  // Zeroed first, then used for both events: only window.event changes between minimising and
  // restoring.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  input().InjectSdlEvent(e);
  ASSERT_TRUE(Open(ui().pausePanel)) << "a minimised window pauses the game";
  EXPECT_EQ(game->status, PLAYSTATUS::STOP);
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  input().InjectSdlEvent(e);
  // A full second gives the game time to resume by itself, which it must not do.
  Seconds(1.f);
  EXPECT_TRUE(Shown(ui().pausePanel)) << "restored, the game waits on the pause panel";
  EXPECT_TRUE(game->topWidget->isShot) << "with its volley where it was";
  EXPECT_EQ(panel->targetScore, score);
  Tap(SDL_SCANCODE_RETURN);  // the focus went to continue when the pause opened after a key
  EXPECT_TRUE(RunUntil([&] { return game->status == PLAYSTATUS::RUN; }, 3.f));
}

// Every screen: Tab shows the focus inside it and visits every button it has, and Escape leaves.
TEST_F(KeyboardPlay, TabReachesEveryButtonOfEveryScreen) {
  // open brings the screen up and returns its panel. With escapeLeaves false the Escape step is
  // skipped, as for home and the game over.
  struct Screen {
    const char* name;
    std::function<BasePanel*()> open;
    bool escapeLeaves;
  };
  // Fires a volley only from the home layer; a game already in play is left as it is.
  auto toPlay = [&] {
    if (!panel->onHomeLayer()) return;
    EXPECT_TRUE(ReadyToAim());
    Tap(SDL_SCANCODE_SPACE);
  };
  // The screens share one scene and run in this order, so each must leave a state from which the
  // next can open. The game over is last because the loop does not leave it.
  const Screen screens[] = {
      {"home", [&] { return static_cast<BasePanel*>(panel); }, false},
      {"shop", [&] { panel->OnShop(); return ui().shopPanel; }, true},
      {"settings", [&] { panel->OnSetting(); return ui().settingPanel; }, true},
      {"help", [&] { panel->OnHelp(); return ui().howToPlayPanel; }, true},
      {"exit", [&] { Tap(SDL_SCANCODE_ESCAPE); return ui().exitPanel; }, true},
      {"pause", [&] { toPlay(); panel->OnPause(); return static_cast<BasePanel*>(ui().pausePanel); }, true},
      {"game over", [&] { LoseWithScore(10); return ui().passPanel; }, false},
  };
  std::vector<engine::UIButton*> scratch, buttons;
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    BasePanel* p = s.open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Open(p));
    Seconds(0.6f);  // past the entrance
    // Opening a screen may already have shown the focus, as the Escape for the exit panel can;
    // hiding it makes the Tab below prove itself.
    focus->Hide();
    Tap(SDL_SCANCODE_TAB);
    ASSERT_TRUE(focus->visible());
    // A house ad may come over a screen (the settlement's interstitial): the focus is then on it.
    if (ClickableButtons::TopPanel(*engine).name == p->gameObject().name()) {
      EXPECT_TRUE(Inside(&focus->focused()->gameObject(), p->gameObject())) << Focused();
    }
    ClickableButtons::Collect(*engine, scratch, buttons, true);
    std::set<std::string> expected, visited;
    for (auto* b : buttons) expected.insert(b->gameObject().name());
    // Takes one step more than there are buttons, so the walk may begin at any of them: three
    // buttons give four noted names. The sets then ignore order and repeats, but a missed button
    // or a focus outside the collected ones makes them differ.
    for (size_t i = 0; i <= buttons.size(); ++i) {
      visited.insert(Focused());
      Tap(SDL_SCANCODE_TAB);
    }
    EXPECT_EQ(visited, expected);
    EXPECT_GE(visited.size(), 1u);
    if (!s.escapeLeaves) continue;
    Tap(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return !Shown(p); }, 3.f)) << "Escape leaves";
    Seconds(0.3f);
  }
}

// Repeats the keyboard setup and adds a virtual pad. Where SDL offers no controllers or no virtual
// joystick the tests are skipped, not failed.
class GamepadPlay : public KeyboardPlay {
 protected:
  void SetUp() override {
    KeyboardPlay::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it has to be checked
    // before going on here.
    if (HasFatalFailure()) return;
    if (!input().EnableGamepads()) GTEST_SKIP() << "no game controller subsystem here";
    pad = std::make_unique<VirtualPad>();
    if (!pad->ok()) GTEST_SKIP() << "SDL cannot attach a virtual joystick: " << SDL_GetError();
    // The raw trigger axis runs from -32768 released to 32767 pulled, so a resting 0 would read as
    // half pulled.
    pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);  // at rest
    engine->RunFrames(2);
    ASSERT_EQ(input().gamepadCount(), 1);
  }
  // Each state gets its own frame, so the game sees the button down before it is up again.
  void Press(int button) {
    pad->Button(button, true);
    engine->FrameVirtual();
    pad->Button(button, false);
    engine->FrameVirtual();
  }
  std::unique_ptr<VirtualPad> pad;
};

TEST_F(GamepadPlay, TheStickAimsAFiresBPausesTheDpadMovesTheFocus) {
  ASSERT_TRUE(ReadyToAim());
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 14000);  // part way: the key speed
  Seconds(0.5f);
  EXPECT_NEAR(Angle(), 270 + 0.5f * DesktopKeys::kSweepSpeed, 2.f);
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);  // far: faster
  Seconds(0.25f);
  // The stick swings over without stopping at the centre, so both sweeps add up: half a second
  // right at the key speed, less a quarter second left at the far speed.
  EXPECT_NEAR(Angle(), 270 + 0.5f * DesktopKeys::kSweepSpeed - 0.25f * DesktopKeys::kFarSweepSpeed, 2.f);
  // Centred before the angle is read, or the aim would still move between the reading and the
  // shot.
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  engine->RunFrames(2);
  const float aimed = Angle();
  Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(game->topWidget->isShot) << "A fires";
  EXPECT_NEAR(FiredAngle(), aimed, 0.2f);
  ASSERT_TRUE(RunUntil([&] { return panel->fastGo->activeSelf(); }, 5.f));
  // A full pull and a return to rest, a frame each, make one toggle of the fast mode.
  pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  engine->FrameVirtual();
  pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  engine->FrameVirtual();
  EXPECT_TRUE(game->isFast) << "the right trigger speeds the volley up";
  Press(SDL_CONTROLLER_BUTTON_B);
  ASSERT_TRUE(Open(ui().pausePanel)) << "B is back: it pauses the game";
  ASSERT_TRUE(RunUntil([&] { return Focused() == "ResumeButton"; }, 0.5f));
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_NE(Focused(), "ResumeButton");
  // Brings the focus back to continue, because A now presses the focused button instead of firing.
  Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  Press(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(RunUntil([&] { return !Shown(ui().pausePanel) && game->status == PLAYSTATUS::RUN; }, 3.f))
      << "A pressed continue";
  Press(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(Open(ui().pausePanel)) << "Start pauses";
  Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(RunUntil([&] { return !Shown(ui().pausePanel); }, 3.f)) << "and Start continues";
}

}  // namespace
