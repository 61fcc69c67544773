#pragma once
#include <cstdint>

// Counters of what happened in the current game, for the autoplay report and balance runs.
// The pieces add to them as things happen; the report reads them when a game ends.
struct RunStats {
  int64_t volleys = 0;
  int64_t blocksDestroyed = 0;
  int64_t lineBlasts = 0;
  int64_t boomBlasts = 0;
  int64_t randomBlasts = 0;
  int64_t pickups = 0;
  int64_t diamonds = 0;

  static RunStats& Current();
  static void Reset() { Current() = RunStats{}; }
};
