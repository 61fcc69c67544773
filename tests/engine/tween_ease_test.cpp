/*
 * Pins the easing curves by value. A table checks both ends, the midpoint and out-of-range
 * progress; a sweep between the ends measures how far the back curves leave the 0 to 1 range; the
 * last test covers turning text into a curve.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  float atHalf;
};

TEST(Ease, EndsAreExactAndMidpointsFollowTheCurve) {
  // In and out forms of one curve mirror each other, so their midpoints add up to 1: 0.125 and
  // 0.875 for cubic, 0.23438 and 0.76563 for bounce.
  const EaseCase cases[] = {
      {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},     {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},  {Ease::InCubic, 0.125f},   {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f}, {Ease::InSine, 0.29289f},  {Ease::OutSine, 0.70711f},
      {Ease::InOutSine, 0.5f},  {Ease::InBack, -0.08770f}, {Ease::OutBack, 1.08770f},
      {Ease::InOutBack, 0.5f},  {Ease::OutBounce, 0.76563f}, {Ease::InBounce, 0.23438f},
      {Ease::InOutBounce, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)));
    EXPECT_FLOAT_EQ(EvaluateEase(c.ease, 0.f), 0.f);
    EXPECT_FLOAT_EQ(EvaluateEase(c.ease, 1.f), 1.f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-4f);
    // Out of range progress is clamped, so a late frame never overshoots the end value.
    EXPECT_FLOAT_EQ(EvaluateEase(c.ease, 1.5f), 1.f);
    EXPECT_FLOAT_EQ(EvaluateEase(c.ease, -0.5f), 0.f);
  }
}

TEST(Ease, BackCurvesOvershootAndQuadInOutMatchesTheGameFormula) {
  // The extremes start at the curve's own end values, so the checks below pass only if some sample
  // really goes beyond them.
  float minIn = 0, maxOut = 0, minInOut = 0, maxInOut = 1;
  for (int i = 1; i < 100; ++i) {
    const float t = i / 100.f;
    minIn = std::min(minIn, EvaluateEase(Ease::InBack, t));
    maxOut = std::max(maxOut, EvaluateEase(Ease::OutBack, t));
    minInOut = std::min(minInOut, EvaluateEase(Ease::InOutBack, t));
    maxInOut = std::max(maxInOut, EvaluateEase(Ease::InOutBack, t));
    // Two parabolas meeting at 0.5: t = 0.25 gives 2 * 0.0625 = 0.125, and t = 0.75 gives 1 -
    // 0.125 = 0.875.
    const float quad = t <= 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    EXPECT_NEAR(EvaluateEase(Ease::InOutQuad, t), quad, 1e-5f) << t;
  }
  EXPECT_NEAR(minIn, -0.1f, 0.005f);  // the classic 10 % overshoot
  EXPECT_NEAR(maxOut, 1.1f, 0.005f);
  EXPECT_LT(minInOut, 0.f);
  EXPECT_GT(maxInOut, 1.f);
  // A stronger overshoot goes further.
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f, 3.f), EvaluateEase(Ease::OutBack, 0.7f));
}

TEST(Ease, ParsesNamesCaseInsensitivelyWithFallback) {
  EXPECT_EQ(ParseEase("OutBack"), Ease::OutBack);
  EXPECT_EQ(ParseEase("inoutquad"), Ease::InOutQuad);
  EXPECT_EQ(ParseEase("LINEAR"), Ease::Linear);
  // An unknown name yields the caller's fallback instead of an error.
  EXPECT_EQ(ParseEase("Wobbly", Ease::InSine), Ease::InSine);
  EXPECT_EQ(ParseEase("", Ease::Linear), Ease::Linear);
}

}  // namespace
}  // namespace engine
