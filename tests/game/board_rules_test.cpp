#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FrameCallbackList.h"
#include "game/GameSingle.h"
#include "game/utils.h"

namespace {

struct BaseCase {
  int64_t r;
  int P, N;
  float D, k;
  int R, expectednum, powerincrease;
  float ballnumrate;
  int expected;
};

// Expected values worked out step by step in single precision. The last row of each set needs
// 64-bit products and single precision: in double the same formula gives 639 and 39 - 1.
TEST(BoardBaseValue, FollowsTheFormulaInSinglePrecision) {
  const BaseCase cases[] = {
      {1, 1, 1, 200, 1.0f, 9, 9, 30, 1.0f, 2},       {2, 1, 1, 200, 1.0f, 9, 9, 30, 1.0f, 3},
      {50, 3, 20, 200, 1.0f, 9, 9, 30, 1.0f, 141},   {1000, 5, 40, 200, 1.0f, 9, 9, 30, 1.0f, 867},
      {7, 2, 3, 200, 1.0f, 9, 9, 30, 1.0f, 13},      {123456789012, 4, 10, 200, 1.0f, 9, 9, 30, 1.0f, 640},
      {1, 1, 1, 7, 0.37f, 12, 7, 3, 0.65f, 2},       {2, 1, 1, 7, 0.37f, 12, 7, 3, 0.65f, 2},
      {50, 3, 20, 7, 0.37f, 12, 7, 3, 0.65f, 47},    {1000, 5, 40, 7, 0.37f, 12, 7, 3, 0.65f, 147},
      {10, 1, 1, 7, 0.37f, 12, 7, 3, 0.65f, 3},      {123456789012, 4, 10, 7, 0.37f, 12, 7, 3, 0.65f, 39},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameSingle::ComputeBaseHp(c.r, c.P, c.N, c.D, c.k, c.R, c.expectednum, c.powerincrease, c.ballnumrate),
              c.expected)
        << "r=" << c.r << " P=" << c.P << " N=" << c.N << " D=" << c.D;
  }
}

// Ball count times power passes 2^31 with high upgrade levels: the product is 64-bit, so the base
// value grows (and saturates) instead of wrapping negative.
TEST(BoardBaseValue, BallCountTimesPowerIsAWideProduct) {
  struct { int P, N; float rate; int atLeast; } cases[] = {
      {50000, 50000, 0.001f, 2'500'000},        // 2.5e9 would wrap to a negative product
      {100000, 100000, 1.f, INT32_MAX},         // 1e10 would wrap to 1.4e9
      {46341, 46341, 1.f, INT32_MAX - 128},     // just past 2^31
  };
  for (const auto& c : cases) {
    const int base = GameSingle::ComputeBaseHp(1, c.P, c.N, 200, 1.f, 9, 9, 30, c.rate);
    EXPECT_GE(base, c.atLeast) << c.P << " x " << c.N;
  }
}

TEST(BoardBaseValue, PowerOneKeepsTheFactorAtOne) {
  // With P = 1 the power factor q + 1 is 1, so only the damped growth and N * rate remain.
  for (int64_t r : {1, 5, 40, 400}) {
    int withPower = GameSingle::ComputeBaseHp(r, 1, 3, 200, 1.f, 9, 9, 30, 1.f);
    int hugeDamping = GameSingle::ComputeBaseHp(r, 1, 3, 200, 1.f, 9, 9, 1000000, 1.f);
    EXPECT_EQ(withPower, hugeDamping) << r;
  }
}

TEST(BoardUtils, AngleConversions) {
  struct { engine::Vec2 v; float deg; } cases[] = {
      {{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, 270}, {{1, -1}, 315}, {{-1, -1}, 225}};
  for (const auto& c : cases) {
    EXPECT_NEAR(utils::xAxleVTD(c.v), c.deg, 1e-3f);
    engine::Vec2 back = utils::xAxleDTV(c.deg);
    engine::Vec2 unit = c.v.Normalized();
    EXPECT_NEAR(back.x, unit.x, 1e-5f);
    EXPECT_NEAR(back.y, unit.y, 1e-5f);
  }
}

TEST(BoardUtils, CanvasHeightFromTheScreen) {
  struct { int w, h; float expected; } cases[] = {
      {720, 1280, 1280}, {720, 1560, 1560}, {1080, 2340, 1560}, {450, 800, 1280}, {800, 800, 1280}, {0, 0, 1280}};
  utils::SetScreenSize(720, 1280);
  for (const auto& c : cases) {
    utils::SetScreenSize(c.w, c.h);  // a zero size keeps the last good one
    EXPECT_FLOAT_EQ(utils::GetScreenHeight(), c.expected) << c.w << "x" << c.h;
  }
  utils::SetScreenSize(720, 1280);
}

TEST(BoardUtils, CountdownText) {
  struct { int64_t v; const char* text; } cases[] = {
      {0, "00"}, {5, "05"}, {59, "59"}, {60, "60"}, {61, "1:01"}, {3599, "59:59"}, {3600, "60:00"}, {3661, "1:1:01"},
      {-4, "00"}};
  for (const auto& c : cases) EXPECT_EQ(utils::formatSeconds(c.v), c.text) << c.v;
}

TEST(BoardFrameList, AddAndRemoveWhileCalling) {
  FrameCallbackList list;
  std::vector<std::string> calls;
  int a = 0, b = 0, c = 0;
  list.Add(&a, [&](float) {
    calls.push_back("a");
    list.Remove(&b);                                      // removed during the call: skipped at once
    list.Add(&c, [&](float) { calls.push_back("c"); });  // added during the call: from the next frame
  });
  list.Add(&b, [&](float) { calls.push_back("b"); });
  list.Invoke(0.f);
  EXPECT_EQ(calls, std::vector<std::string>{"a"});
  calls.clear();
  list.Invoke(0.f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
  // The same owner registering again replaces its entry in place, never doubles it.
  list.Add(&a, [&](float) { calls.push_back("a2"); });
  calls.clear();
  list.Invoke(0.f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a2", "c"}));
  EXPECT_EQ(list.size(), 2u);
}

}  // namespace
