// Where a remembered window comes back: on its display as it was, inside the display when it grew
// too large or slid off an edge, centred on the first display when its display is gone.
#include <gtest/gtest.h>

#include "app/WindowHabits.h"

namespace {

bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST(WindowPlace, ARememberedWindowComesBackOnADisplayThatShowsIt) {
  const SDL_Rect two[] = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}};
  struct Case {
    const char* what;
    SDL_Rect stored, expected;
  } cases[] = {
      {"as it was", {200, 100, 450, 800}, {200, 100, 450, 800}},
      {"on the second display", {2000, 50, 450, 800}, {2000, 50, 450, 800}},
      {"taller than its display", {100, 0, 600, 1400}, {100, 0, 600, 1050}},
      {"half off the right edge", {1700, 100, 450, 800}, {1470, 100, 450, 800}},
      {"its display unplugged", {5000, 300, 450, 800}, {735, 125, 450, 800}},
      {"far above every display", {100, -3000, 450, 800}, {735, 125, 450, 800}},
      {"too small to play in", {10, 10, 20, 30}, {10, 10, 160, 160}},
  };
  for (const Case& c : cases) {
    const SDL_Rect got = WindowHabits::Placed(c.stored, two, 2);
    EXPECT_TRUE(Same(got, c.expected)) << c.what << ": " << got.x << "," << got.y << " " << got.w << "x" << got.h;
  }
  const SDL_Rect kept{5000, 300, 450, 800};
  EXPECT_TRUE(Same(WindowHabits::Placed(kept, nullptr, 0), kept)) << "no display known: nothing to correct";
}

}  // namespace
