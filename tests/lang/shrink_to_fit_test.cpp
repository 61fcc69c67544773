/*
 * Checks how UIText picks a smaller font size for a text that is too big for its box.
 * FittedFontSize tells the size it would be drawn at, while Measure works from fontSize, so the
 * tests copy the fitted size into fontSize to learn the space really taken. Nothing is drawn, but
 * real fonts are needed, and without them the tests are skipped.
 */
#include <gtest/gtest.h>

#include <string>

#include "lang_fixture.h"

namespace {

using langtest::TextCanvas;

struct FitCase {
  const char* name;
  std::string text;
  // Without wrapping only the width is checked against the box; with it the height must fit as
  // well.
  bool wrap;
  engine::Vec2 box;
};

class ShrinkToFitTest : public ::testing::TestWithParam<FitCase> {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running.
    if (!langtest::HaveFonts()) GTEST_SKIP() << "no Noto fonts on this machine";
  }
};

// Measures the text at the size it is drawn at, in its own box.
engine::Vec2 DrawnSize(engine::UIText* t) {
  const float natural = t->fontSize;
  t->fontSize = t->FittedFontSize();
  engine::Vec2 size = t->Measure();
  // The original size is put back, or later fits would start from the reduced one.
  t->fontSize = natural;
  return size;
}

TEST_P(ShrinkToFitTest, ALongTextShrinksIntoItsBoxInsteadOfSpilling) {
  const FitCase& c = GetParam();
  TextCanvas scene;
  auto* t = scene.Text("label", c.box, 48, c.text);
  t->wrap = c.wrap;

  engine::Vec2 natural = t->Measure();
  // The margin of 1 rules out a text that spills only by rounding.
  ASSERT_TRUE(natural.x > c.box.x + 1 || natural.y > c.box.y + 1) << "the case must spill at its own size";
  EXPECT_EQ(t->FittedFontSize(), 48) << "nothing shrinks unless asked";

  t->shrinkToFit = true;
  const float fitted = t->FittedFontSize();
  EXPECT_LT(fitted, 48);
  EXPECT_GE(fitted, t->minFontSize);
  engine::Vec2 drawn = DrawnSize(t);
  EXPECT_LE(drawn.x, c.box.x + 0.5f);
  if (c.wrap) {
    EXPECT_LE(drawn.y, c.box.y + 0.5f);
  }
  // Not needlessly small: a little larger would no longer fit.
  t->fontSize = fitted * 1.1f;
  t->shrinkToFit = false;
  // The fit may be up to ten percent too small: if it is 30, the text must spill at 33.
  engine::Vec2 larger = t->Measure();
  EXPECT_TRUE(larger.x > c.box.x || (c.wrap && larger.y > c.box.y)) << "fitted " << fitted;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShrinkToFitTest,
    ::testing::Values(
        FitCase{"OneLineLatin", "Watch a video for free diamonds", false, {300, 60}},
        FitCase{"OneLineChinese", "看视频领取免费钻石看视频领取免费钻石", false, {300, 60}},
        FitCase{"WrappedLatin",
                "Touch and drag left or right to aim, then let go: your balls fly out one after another.", true,
                {320, 150}},
        FitCase{"WrappedJapanese",
                "画面をタッチして左右にドラッグで狙いを決め、指を離すとボールが次々に発射されます。", true,
                {320, 150}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ShrinkToFit, AShortTextKeepsItsSizeAndTheFitFollowsChanges) {
  if (!langtest::HaveFonts()) GTEST_SKIP() << "no Noto fonts on this machine";
  TextCanvas scene;
  auto* t = scene.Text("label", {400, 80}, 40, "Score");
  t->wrap = false;
  t->shrinkToFit = true;
  EXPECT_EQ(t->FittedFontSize(), 40);
  t->SetText("Score Score Score Score Score Score");
  EXPECT_LT(t->FittedFontSize(), 40);
  t->SetText("Score");
  // The size grows back to 40, so an earlier, smaller fit must not be kept after the text changes.
  EXPECT_EQ(t->FittedFontSize(), 40);
}

TEST(ShrinkToFit, ATextThatCannotFitStopsAtTheSmallestSize) {
  if (!langtest::HaveFonts()) GTEST_SKIP() << "no Noto fonts on this machine";
  TextCanvas scene;
  auto* t = scene.Text("label", {20, 20}, 40, "Are you sure you want to quit the game right now?");
  t->shrinkToFit = true;
  t->minFontSize = 12;
  // The minimum wins over fitting: the sentence is still too big for a 20 by 20 box at 12, but it
  // shrinks no further.
  EXPECT_EQ(t->FittedFontSize(), 12);
}

}  // namespace
