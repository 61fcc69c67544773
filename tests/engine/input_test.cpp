/*
 * Feeds Input with hand-built SDL events or injected touches, steps the engine one frame, and
 * checks the touch, mouse and key state that frame exposes. Input events wait in a queue until
 * FrameVirtual applies them, so nearly every check follows a frame. Other events, such as quit and
 * window events, go to listeners straight from HandleSdlEvent. A finger, a left mouse press and an
 * injected touch all end up as touches, and the first touch also reads as the left mouse button.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  Engine engine;
  // Must stay declared after engine, since its initializer calls engine.Add. The engine takes
  // ownership of the object and this reference points into it.
  Input& input = engine.Add(std::make_unique<Input>());

  // Collects the phase of the first touch, one entry per frame that has a touch. Frames without
  // one add nothing, so the result can be shorter than the frame count.
  std::vector<TouchPhase> PhasesOverFrames(int frames) {
    std::vector<TouchPhase> phases;
    for (int i = 0; i < frames; ++i) {
      engine.FrameVirtual();
      if (input.touchCount() > 0) phases.push_back(input.GetTouch(0).phase);
    }
    return phases;
  }

  // The event is zeroed first, so fields not set here are 0. Passing SDL_TOUCH_MOUSEID as which
  // marks the event as SDL's mouse echo of a finger.
  static SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, not pixels. The default
  // device differs from SDL_MOUSE_TOUCHID, so these count as real fingers.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Key(bool down, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
  }
};

TEST_F(InputTest, InjectedTouchGoesThroughEveryPhaseOverFrames) {
  EXPECT_EQ(input.order(), std::numeric_limits<int>::min());  // input is read before anything else
  input.InjectTouch(TouchPhase::Began, {100, 200});
  engine.FrameVirtual();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{100, 200}));
  EXPECT_TRUE(input.GetMouseButtonDown(Input::kMouseLeft));  // the same pointer as the mouse

  input.InjectTouch(TouchPhase::Moved, {130, 190});
  engine.FrameVirtual();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // The delta is measured from the last position: 130 - 100 = 30 and 190 - 200 = -10.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{30, -10}));
  EXPECT_TRUE(input.GetMouseButton(Input::kMouseLeft));
  EXPECT_FALSE(input.GetMouseButtonDown(Input::kMouseLeft));

  // A frame without new events turns a held touch Stationary and clears its delta.
  engine.FrameVirtual();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{0, 0}));

  input.InjectTouch(TouchPhase::Ended, {130, 190});
  engine.FrameVirtual();
  // An ended touch stays in the list for the frame that reports Ended and is gone in the next one.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.GetMouseButtonUp(Input::kMouseLeft));
  engine.FrameVirtual();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);  // out of range: a harmless dummy
}

TEST_F(InputTest, ATapWithinOneFrameIsSpreadOverTwo) {
  input.InjectTouch(TouchPhase::Began, {10, 10});
  input.InjectTouch(TouchPhase::Ended, {10, 10});
  input.InjectTouch(TouchPhase::Began, {50, 50});
  input.InjectTouch(TouchPhase::Ended, {50, 50});
  // Each frame lets the touch advance by one phase and leaves the rest queued. The four events
  // therefore fill frames one to four, and the fifth has no touch and adds no entry. Code that
  // polls once a frame thus sees both the press and the release of a very quick tap.
  EXPECT_EQ(PhasesOverFrames(5), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended,
                                                          TouchPhase::Began, TouchPhase::Ended}));
  EXPECT_EQ(input.pendingEventCount(), 0u);
}

TEST_F(InputTest, MouseStandsInForTheFirstTouch) {
  input.HandleSdlEvent(MouseMotion(40, 60));
  input.HandleSdlEvent(MouseButton(true, 40, 60));
  engine.FrameVirtual();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.mousePosition(), (Vec2{40, 60}));
  input.HandleSdlEvent(MouseMotion(45, 70));
  engine.FrameVirtual();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{45, 70}));
  input.HandleSdlEvent(MouseButton(true, 45, 70, 0, SDL_BUTTON_RIGHT));  // other buttons are no touch
  // The left release shares a frame with the right press: the touch ends while the right button
  // goes down, and the right button stays held after the touch is gone.
  input.HandleSdlEvent(MouseButton(false, 45, 70));
  engine.FrameVirtual();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.GetMouseButtonDown(Input::kMouseRight));
  engine.FrameVirtual();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_TRUE(input.GetMouseButton(Input::kMouseRight));

  // Motion without a button is no touch at all.
  input.HandleSdlEvent(MouseMotion(1, 2));
  engine.FrameVirtual();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, FingersAreScaledToTheScreenAndTheirMouseEchoIsNoExtraTouch) {
  input.SetScreenSize(1080, 1920);
  input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 11, 0.5f, 0.25f));
  input.HandleSdlEvent(MouseButton(true, 540, 480, SDL_TOUCH_MOUSEID));  // SDL's echo of the finger
  input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 12, 0.1f, 0.9f));
  engine.FrameVirtual();
  ASSERT_EQ(input.touchCount(), 2);
  // Fractions times screen size: 0.5 * 1080 = 540 and 0.25 * 1920 = 480. The echo above carries
  // the same point, yet the count stays at two fingers.
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{540, 480}));
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_TRUE(input.GetMouseButton(Input::kMouseLeft));
  // The flip uses the screen height: 1920 - 480 = 1440, with x unchanged.
  EXPECT_EQ(input.ToYUp({540, 480}), (Vec2{540, 1440}));

  // The first finger lifts: the second becomes the first touch, and the freed id is reused.
  input.HandleSdlEvent(Finger(SDL_FINGERUP, 11, 0.5f, 0.25f));
  engine.FrameVirtual();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 13, 0.2f, 0.2f));
  engine.FrameVirtual();
  ASSERT_EQ(input.touchCount(), 2);
  // The index of a touch is not its identity. The second finger moved from index 0 + 1 to index 0
  // but kept fingerId 1, while the new finger took the freed id 0 and was placed after it. Code
  // that follows one finger across frames has to match fingerId.
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(1).fingerId, 0);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);

  // Touches SDL makes up from the mouse are skipped.
  input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  engine.FrameVirtual();
  EXPECT_EQ(input.touchCount(), 2);
}

TEST_F(InputTest, BackKeyIsEscapeOrTheAndroidBackForOneFrame) {
  struct Case { SDL_Scancode key; bool back; };
  for (auto c : {Case{SDL_SCANCODE_ESCAPE, true}, Case{SDL_SCANCODE_AC_BACK, true}, Case{SDL_SCANCODE_A, false}}) {
    input.HandleSdlEvent(Key(true, c.key));
    engine.FrameVirtual();
    EXPECT_EQ(input.backPressed(), c.back) << c.key;
    EXPECT_TRUE(input.GetKeyDown(c.key));
    input.HandleSdlEvent(Key(true, c.key, 1));  // auto-repeat is not a new press
    engine.FrameVirtual();
    EXPECT_FALSE(input.backPressed());
    EXPECT_TRUE(input.GetKey(c.key));
    // Releasing the key lets the next case start with nothing held.
    input.HandleSdlEvent(Key(false, c.key));
    engine.FrameVirtual();
    EXPECT_TRUE(input.GetKeyUp(c.key));
  }
  // An injected back press lasts one frame and leaves no key held, so it needs no matching
  // release.
  input.InjectBack();
  engine.FrameVirtual();
  EXPECT_TRUE(input.backPressed());
  engine.FrameVirtual();
  EXPECT_FALSE(input.backPressed());
  EXPECT_FALSE(input.GetKey(SDL_SCANCODE_AC_BACK));
}

TEST_F(InputTest, OtherEventsGoToListenersAndFocusLossCancelsTouches) {
  std::vector<Uint32> seen;
  input.onSdlEvent.push_back([&](const SDL_Event& e) { seen.push_back(e.type); });
  input.InjectTouch(TouchPhase::Began, {5, 5});
  engine.FrameVirtual();

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input.HandleSdlEvent(focus);
  input.HandleSdlEvent(quit);
  input.HandleSdlEvent(MouseMotion(3, 3));
  // No frame has run since these events were sent, so listeners are called from inside
  // HandleSdlEvent. The mouse motion is missing from the list because Input handles it itself; the
  // focus loss is both passed on and used to cancel touches.
  EXPECT_EQ(seen, (std::vector<Uint32>{SDL_WINDOWEVENT, SDL_QUIT}));

  engine.FrameVirtual();
  // The cancelled touch is still listed for this frame, so game code can see Canceled and drop
  // what it was tracking. The left button is already up.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(input.GetMouseButton(Input::kMouseLeft));
}

TEST_F(InputTest, EventsPushedThroughSdlMapTheSameWay) {
  // SDL's event queue needs its subsystem running before events are pushed; the matching quit is
  // at the end of the test.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_Event down = MouseButton(true, 7, 8);
  SDL_Event back = Key(true, SDL_SCANCODE_AC_BACK);
  // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
  // value on error.
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  ASSERT_EQ(SDL_PushEvent(&back), 1);
  SDL_Event e;
  while (SDL_PollEvent(&e)) input.HandleSdlEvent(e);
  engine.FrameVirtual();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{7, 8}));
  EXPECT_TRUE(input.backPressed());
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(InputTest, PointerOverUiAsksTheInstalledHook) {
  // Without a hook no point counts as being over the UI.
  EXPECT_FALSE(input.IsPointerOverUI({10, 10}));
  input.SetPointerOverUIHook([](Vec2 p) { return p.y < 100; });
  input.InjectTouch(TouchPhase::Began, {10, 50});
  engine.FrameVirtual();
  // With no argument the current pointer position is asked: y = 50 lies under the hook's limit of
  // 100, and after the move y = 500 does not.
  EXPECT_TRUE(input.IsPointerOverUI());
  input.InjectTouch(TouchPhase::Moved, {10, 500});
  engine.FrameVirtual();
  EXPECT_FALSE(input.IsPointerOverUI());
}

}  // namespace
}  // namespace engine
