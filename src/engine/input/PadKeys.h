#pragma once
#include <SDL_scancode.h>

namespace engine {

// A gamepad's buttons and directions as key codes above every keyboard scancode SDL has (SDL's
// scancodes end below 300, its table holds 512). A pad's presses then travel the very path keys
// take: queued, spread over frames, applied in order and kept in a replay record like any key.
// The stick and the triggers become keys too: a stick pushed past a small dead zone holds its
// direction, pushed far it also holds the "far" key (a faster sweep); a trigger past half way holds.
namespace PadKey {
constexpr int kFirst = 400;
constexpr int kA = kFirst + 0;
constexpr int kB = kFirst + 1;
constexpr int kX = kFirst + 2;
constexpr int kY = kFirst + 3;
constexpr int kBack = kFirst + 4;
constexpr int kGuide = kFirst + 5;
constexpr int kStart = kFirst + 6;
constexpr int kLeftStickPress = kFirst + 7;
constexpr int kRightStickPress = kFirst + 8;
constexpr int kLeftShoulder = kFirst + 9;
constexpr int kRightShoulder = kFirst + 10;
constexpr int kDpadUp = kFirst + 11;
constexpr int kDpadDown = kFirst + 12;
constexpr int kDpadLeft = kFirst + 13;
constexpr int kDpadRight = kFirst + 14;
// The left stick and the triggers.
constexpr int kStickLeft = kFirst + 32;
constexpr int kStickRight = kFirst + 33;
constexpr int kStickUp = kFirst + 34;
constexpr int kStickDown = kFirst + 35;
constexpr int kStickLeftFar = kFirst + 36;
constexpr int kStickRightFar = kFirst + 37;
constexpr int kLeftTrigger = kFirst + 38;
constexpr int kRightTrigger = kFirst + 39;
constexpr int kLast = kFirst + 63;

inline SDL_Scancode Code(int padKey) { return static_cast<SDL_Scancode>(padKey); }
inline bool IsPadKey(long long code) { return code >= kFirst && code <= kLast; }
}  // namespace PadKey

}  // namespace engine
