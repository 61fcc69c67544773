/*
 * Checks how Input gathers typed text, IME composition and key repeats, using hand-built SDL
 * events. Events are sent first and one frame then publishes them, so inputString holds only what
 * arrived for that frame. Text counts only between StartTextInput and StopTextInput.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

class InputTextTest : public ::testing::Test {
 protected:
  InputTextTest() { input = &engine.Add(std::make_unique<Input>()); }
  void Send(const SDL_Event& e) { input->HandleSdlEvent(e); }
  static SDL_Event Key(SDL_Scancode k, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event Text(const char* s) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // At most size - 1 bytes are copied into a zeroed buffer, so the text stays terminated even
    // when cut.
    std::strncpy(e.text.text, s, sizeof(e.text.text) - 1);
    return e;
  }
  static SDL_Event Editing(const char* s, int start) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    std::strncpy(e.edit.text, s, sizeof(e.edit.text) - 1);
    e.edit.start = start;
    return e;
  }
  Engine engine;
  Input* input;
};

TEST_F(InputTextTest, TextAndCompositionReachTheFrameOnlyWhileTextInputIsOn) {
  // Text input is still off, so both events leave no trace.
  Send(Text("x"));
  Send(Editing("ni", 2));
  engine.FrameVirtual();
  EXPECT_EQ(input->inputString(), "");
  EXPECT_EQ(input->compositionString(), "");

  input->StartTextInput({10, 10, 100, 40});
  Send(Text("你"));
  Send(Key(SDL_SCANCODE_BACKSPACE, true));
  Send(Text("好"));
  Send(Key(SDL_SCANCODE_RETURN, true));
  engine.FrameVirtual();
  // Backspace and Return join the text as \b and \n, so an editor can replay typing and deleting
  // in order.
  EXPECT_EQ(input->inputString(), "你\b好\n") << "in the order they came";
  engine.FrameVirtual();
  EXPECT_EQ(input->inputString(), "") << "one frame's worth";

  Send(Editing("hao", 3));
  engine.FrameVirtual();
  EXPECT_EQ(input->compositionString(), "hao");
  EXPECT_EQ(input->compositionCursor(), 3);
  input->StopTextInput();
  // Stopping clears the composition at once, without a frame in between.
  EXPECT_EQ(input->compositionString(), "");
}

TEST_F(InputTextTest, AHeldKeyRepeatsForEditingButGoesDownOnlyOnce) {
  input->StartTextInput({});
  Send(Key(SDL_SCANCODE_BACKSPACE, true));
  engine.FrameVirtual();
  EXPECT_TRUE(input->GetKeyDown(SDL_SCANCODE_BACKSPACE));
  Send(Key(SDL_SCANCODE_BACKSPACE, true, true));
  Send(Key(SDL_SCANCODE_LEFT, true));
  engine.FrameVirtual();
  EXPECT_FALSE(input->GetKeyDown(SDL_SCANCODE_BACKSPACE));
  EXPECT_TRUE(input->GetKeyDownOrRepeat(SDL_SCANCODE_BACKSPACE));
  EXPECT_TRUE(input->GetKey(SDL_SCANCODE_BACKSPACE));
  // The repeat adds another \b although GetKeyDown stays false; the Left key adds no character.
  EXPECT_EQ(input->inputString(), "\b");
  Send(Key(SDL_SCANCODE_BACKSPACE, false));
  Send(Key(SDL_SCANCODE_BACKSPACE, true, true));  // a late repeat after the release
  engine.FrameVirtual();
  EXPECT_FALSE(input->GetKey(SDL_SCANCODE_BACKSPACE));
  // A repeat counts only while its key is held, so this one neither presses the key again nor adds
  // a \b.
  EXPECT_FALSE(input->GetKeyDownOrRepeat(SDL_SCANCODE_BACKSPACE));
  EXPECT_EQ(input->inputString(), "");
}

}  // namespace
