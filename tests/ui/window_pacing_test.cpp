// How a window run paces its drawing and counts its frames.
#include <gtest/gtest.h>

#include "app/FrameStats.h"
#include "app/WindowPacer.h"

namespace {

// Steps of 1/60 s for that many seconds: how many of them may draw.
int DrawsOver(WindowPacer& pacer, double from, double seconds, bool input, bool moving) {
  int draws = 0;
  for (double t = from; t < from + seconds - 1e-9; t += WindowPacer::kStepSeconds) {
    pacer.Observe(t, input, moving);
    if (!pacer.MayDraw(t)) continue;
    pacer.Offered(t);
    ++draws;
  }
  return draws;
}

TEST(WindowPacingTest, DrawsAtFullRateOnlyWhileSomethingMovesOrThePlayerActs) {
  struct Case {
    const char* name;
    bool focused, hidden, input, moving;
    int draws;  // in two seconds
  };
  const Case cases[] = {
      {"moving", true, false, false, true, 120},
      {"input", true, false, true, false, 120},
      {"moving while unfocused", false, false, false, true, 120},
      {"idle", true, false, false, false, 15},  // every 8th step: 1/8 s on the 60 Hz beat
      {"idle unfocused", false, false, false, false, 6},
      {"hidden", true, true, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowPacer pacer;
    pacer.SetFocused(c.focused);
    pacer.SetHidden(c.hidden);
    // Well after any input, so only what this case does counts.
    EXPECT_EQ(DrawsOver(pacer, 100, 2, c.input, c.moving), c.draws);
  }
}

TEST(WindowPacingTest, InputKeepsTheSceneLivelyForAMomentAndStepsKeepTheirBeat) {
  WindowPacer pacer;
  pacer.Observe(10, true, false);
  EXPECT_EQ(DrawsOver(pacer, 10, WindowPacer::kLivelyAfterInputSeconds, false, false),
            static_cast<int>(WindowPacer::kLivelyAfterInputSeconds * 60 + 0.5));
  EXPECT_LE(DrawsOver(pacer, 10 + WindowPacer::kLivelyAfterInputSeconds, 1, false, false), 8);

  EXPECT_NEAR(pacer.WaitSeconds(5.0, 5.004), WindowPacer::kStepSeconds - 0.004, 1e-9);
  EXPECT_EQ(pacer.WaitSeconds(5.0, 5.5), 0);  // a slow step: the next one starts at once
  pacer.SetFocused(false);  // unfocused and still (the input is long past): half the steps
  EXPECT_NEAR(pacer.WaitSeconds(50.0, 50.0), WindowPacer::kUnfocusedIdleStepSeconds, 1e-9);
  pacer.Observe(50.0, false, true);  // moving: every step again
  EXPECT_NEAR(pacer.WaitSeconds(50.0, 50.0), WindowPacer::kStepSeconds, 1e-9);
  pacer.SetHidden(true);
  EXPECT_NEAR(pacer.WaitSeconds(5.0, 5.0), WindowPacer::kHiddenStepSeconds, 1e-9);
}

TEST(FrameStatsTest, PercentilesWorstAndSlowFramesOfTheDrawnFrames) {
  FrameStats stats;
  EXPECT_EQ(stats.PercentileMs(0.5), 0);
  for (int i = 0; i < 98; ++i) stats.Drawn(16.0);
  stats.Drawn(40.0);
  stats.Drawn(250.0);  // beyond the histogram: still the worst
  EXPECT_EQ(stats.frames(), 100);
  EXPECT_NEAR(stats.PercentileMs(0.5), 16.0, FrameStats::kBinMs);
  EXPECT_NEAR(stats.PercentileMs(0.99), 40.0, FrameStats::kBinMs);
  EXPECT_EQ(stats.worstMs(), 250.0);
  EXPECT_EQ(stats.over33(), 2);
}

}  // namespace
