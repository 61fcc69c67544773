#pragma once
#include <array>
#include <cstdint>

// How the frames of a window run went: every drawn frame's time (its step and drawing, from the
// start of the step to the end of presenting), kept in a fixed histogram so hours of play cost no
// memory, with the count, the worst frame and the frames over 33 ms (a missed 30 fps beat).
class FrameStats {
 public:
  static constexpr double kBinMs = 0.1;
  static constexpr int kBins = 1000;  // 0 to 100 ms; slower frames share the last bin

  void Drawn(double frameMs);
  void Stepped() { ++steps_; }
  void FirstFrame(double msSinceStart) {
    if (firstFrameMs_ < 0) firstFrameMs_ = msSinceStart;
  }

  int64_t frames() const { return frames_; }
  int64_t steps() const { return steps_; }
  int64_t over33() const { return over33_; }
  double worstMs() const { return worstMs_; }
  double firstFrameMs() const { return firstFrameMs_; }
  // The frame time below which fraction q of the drawn frames fall (0 without frames).
  double PercentileMs(double q) const;

 private:
  std::array<int64_t, kBins> bins_{};
  int64_t frames_ = 0, steps_ = 0, over33_ = 0;
  double worstMs_ = 0;
  double firstFrameMs_ = -1;
};
