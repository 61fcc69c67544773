/*
 * Zeroes the time scale between Begin and End; the held_ flag makes a repeated Begin do nothing,
 * since it would otherwise save the zero as the scale to restore.
 */
#include "services/house/TimeHold.h"

#include "engine/core/Time.h"

void TimeHold::Begin(engine::Time& time) {
  if (held_) return;
  held_ = true;
  restore_ = time.timeScale;
  time.timeScale = 0;
}

void TimeHold::Keep(engine::Time& time) {
  if (!held_ || time.timeScale == 0) return;
  restore_ = time.timeScale;
  time.timeScale = 0;
}

void TimeHold::End(engine::Time& time) {
  if (!held_) return;
  held_ = false;
  time.timeScale = restore_;
}
