#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// Values a run reads from outside itself: the wall clock, the seeds made from it, answers of the host. Everything
// else a run does follows from its start, its input and its frame times, so a recorder that keeps
// these (in the order they are read) and a replay that hands them back make the same run twice.
class OutsideValues {
 public:
  // HostAnswer: what the run learns from the machine beyond its data (is a file there), which a
  // replay must not ask again.
  enum class Kind : int { WallClockMicros = 0, ClockSeed = 1, HostAnswer = 2 };
  // Sees every read: returns the value the run gets (the live one while recording).
  using Tap = std::function<int64_t(Kind kind, int64_t live)>;

  static int64_t Read(Kind kind, int64_t live);
  // An empty tap lets live values straight through (the normal case).
  static void SetTap(Tap tap);

  // Microseconds since 1970 UTC, through the tap.
  static int64_t WallClockMicros();
};

}  // namespace engine
