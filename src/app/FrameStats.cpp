/*
 * Sorts frame times into fixed bins and reads percentiles back by counting up from the fastest.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>

void FrameStats::Drawn(double frameMs) {
  frameMs = std::max(0.0, frameMs);
  ++frames_;
  if (frameMs > 33.0) ++over33_;
  worstMs_ = std::max(worstMs_, frameMs);
  const int bin = std::min(kBins - 1, static_cast<int>(frameMs / kBinMs));
  ++bins_[static_cast<size_t>(bin)];
}

double FrameStats::PercentileMs(double q) const {
  if (frames_ == 0) return 0;
  const auto wanted = static_cast<int64_t>(std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(frames_)));
  int64_t seen = 0;
  for (int i = 0; i < kBins; ++i) {
    seen += bins_[static_cast<size_t>(i)];
    // With 200 frames and q 0.99, wanted is 198; the bin's middle never exceeds the worst frame.
    if (seen >= std::max<int64_t>(wanted, 1)) return std::min((i + 0.5) * kBinMs, worstMs_);
  }
  return worstMs_;
}
