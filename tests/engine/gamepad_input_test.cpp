// A game controller's buttons, stick and triggers reach the game as pad keys through the key
// path: hot-plugged, with a dead zone, let go when the pad is pulled out, and kept by a record.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PadKeys.h"
#include "engine/replay/Tape.h"
#include "engine/replay/TapePlayer.h"
#include "engine/replay/TapeRecorder.h"
#include "support/VirtualPad.h"

namespace engine {
namespace {

SDL_Scancode Code(int padKey) { return PadKey::Code(padKey); }

// Every pad key held this frame, as "A,StickRight" style text (the keys' numbers), with a "+"
// before the ones that went down this frame.
std::string Held(const Input& in) {
  std::string out;
  for (int k = PadKey::kFirst; k <= PadKey::kLast; ++k) {
    if (!in.GetKey(Code(k))) continue;
    if (in.GetKeyDown(Code(k))) out += "+";
    out += std::to_string(k - PadKey::kFirst) + ",";
  }
  return out;
}

class PadRun {
 public:
  Engine engine;
  Input& input = engine.Add(std::make_unique<Input>());
};

class Gamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!run.input.EnableGamepads()) GTEST_SKIP() << "no game controller subsystem here";
    pad = std::make_unique<VirtualPad>();
    if (!pad->ok()) GTEST_SKIP() << "SDL cannot attach a virtual joystick: " << SDL_GetError();
  }
  // The frames in which the game hears of the pad and opens it.
  void Plugged() { run.engine.RunFrames(2); }
  PadRun run;
  std::unique_ptr<VirtualPad> pad;
};

TEST_F(Gamepad, APluggedPadIsOpenedAndItsButtonsArriveAsPadKeys) {
  Plugged();
  ASSERT_EQ(run.input.gamepadCount(), 1);
  pad->Button(SDL_CONTROLLER_BUTTON_A, true);
  run.engine.FrameVirtual();
  EXPECT_TRUE(run.input.GetKeyDown(Code(PadKey::kA)));
  EXPECT_EQ(run.input.lastDevice(), Input::Device::Gamepad);
  EXPECT_FALSE(run.input.backPressed());
  pad->Button(SDL_CONTROLLER_BUTTON_A, false);
  pad->Button(SDL_CONTROLLER_BUTTON_B, true);
  run.engine.FrameVirtual();
  EXPECT_TRUE(run.input.GetKeyUp(Code(PadKey::kA)));
  EXPECT_TRUE(run.input.backPressed()) << "B is the back key";
  pad->Button(SDL_CONTROLLER_BUTTON_B, false);
  run.engine.FrameVirtual();
  run.input.InjectKey(SDL_SCANCODE_SPACE, true);
  run.engine.FrameVirtual();
  EXPECT_EQ(run.input.lastDevice(), Input::Device::Keyboard);
}

TEST_F(Gamepad, TheStickAndTriggersHoldKeysPastTheirDeadZonesWithoutChatter) {
  struct Case {
    int axis;
    int16_t value;
    std::vector<int> held;
  } cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 6000, {}},  // inside the dead zone
      {SDL_CONTROLLER_AXIS_LEFTX, 14000, {PadKey::kStickRight}},
      {SDL_CONTROLLER_AXIS_LEFTX, 9000, {PadKey::kStickRight}},  // between press and release: kept
      {SDL_CONTROLLER_AXIS_LEFTX, 6000, {}},
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, {PadKey::kStickRight, PadKey::kStickRightFar}},
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, {PadKey::kStickLeft, PadKey::kStickLeftFar}},
      {SDL_CONTROLLER_AXIS_LEFTX, 0, {}},
      {SDL_CONTROLLER_AXIS_LEFTY, -20000, {PadKey::kStickUp}},  // SDL's y grows downward
      {SDL_CONTROLLER_AXIS_LEFTY, 0, {}},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000, {PadKey::kRightTrigger}},  // three quarters in
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768, {}},
  };
  Plugged();
  pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);  // a trigger at rest (its raw axis' low end)
  for (const Case& c : cases) {
    pad->Axis(c.axis, c.value);
    run.engine.RunFrames(2);
    std::string expected;
    for (int k : c.held) expected += std::to_string(k - PadKey::kFirst) + ",";
    EXPECT_EQ(Held(run.input), expected) << "axis " << c.axis << " at " << c.value;
  }
}

TEST_F(Gamepad, PullingThePadOutLetsGoOfWhatItHeld) {
  Plugged();
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  pad->Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  run.engine.RunFrames(2);
  ASSERT_TRUE(run.input.GetKey(Code(PadKey::kStickRight)));
  ASSERT_TRUE(run.input.GetKey(Code(PadKey::kDpadUp)));
  pad->Unplug();
  run.engine.RunFrames(2);
  EXPECT_EQ(run.input.gamepadCount(), 0);
  EXPECT_EQ(Held(run.input), "");
  // And a pad plugged in again is opened again.
  pad = std::make_unique<VirtualPad>();
  run.engine.RunFrames(2);
  EXPECT_EQ(run.input.gamepadCount(), 1);
}

TEST_F(Gamepad, ARecordPlaysThePadBackWithoutThePad) {
  Tape tape;
  std::vector<std::string> original;
  {
    TapeRecorder recorder(run.engine, tape);  // from the start, as every run is recorded
    for (int f = -2; f < 12; ++f) {
      if (f == 1) pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
      if (f == 3) pad->Button(SDL_CONTROLLER_BUTTON_A, true);
      if (f == 4) pad->Button(SDL_CONTROLLER_BUTTON_A, false);
      if (f == 6) pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
      if (f == 8) pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
      if (f == 10) pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
      run.engine.Frame(recorder.Step(1.f / 60.f));
      original.push_back(Held(run.input));
    }
  }
  ASSERT_NE(original[5].find("+" + std::to_string(PadKey::kA - PadKey::kFirst)), std::string::npos)
      << "A went down while the stick was held left";
  std::string error;
  auto back = Tape::Decode(tape.Encode(), error);
  ASSERT_TRUE(back) << error;
  PadRun replay;  // no controller subsystem at all: only the record
  TapePlayer player(replay.engine, *back, nullptr);
  std::vector<std::string> again;
  for (int f = -2; f < 12; ++f) {
    replay.engine.Frame(player.NextStep());
    again.push_back(Held(replay.input));
  }
  EXPECT_EQ(again, original);
  EXPECT_EQ(replay.input.lastDevice(), Input::Device::Gamepad);
}

}  // namespace
}  // namespace engine
