/*
 * Passes each outside value through one process-wide tap, which may replace it; with no tap set,
 * the live value is returned.
 */
#include "engine/core/OutsideValues.h"

#include <chrono>

namespace engine {
namespace {
// Built on first use, so static initialisers elsewhere may already read through it.
OutsideValues::Tap& CurrentTap() {
  static OutsideValues::Tap tap;
  return tap;
}
}  // namespace

int64_t OutsideValues::Read(Kind kind, int64_t live) {
  const Tap& tap = CurrentTap();
  return tap ? tap(kind, live) : live;
}

void OutsideValues::SetTap(Tap tap) { CurrentTap() = std::move(tap); }

int64_t OutsideValues::WallClockMicros() {
  using namespace std::chrono;
  const int64_t live = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return Read(Kind::WallClockMicros, live);
}

}  // namespace engine
