/*
 * Turns the last observed input and motion, plus window state, into a draw decision and a sleep
 * length.
 */
#include "app/WindowPacer.h"

#include <chrono>
#include <thread>

void WindowPacer::Observe(double now, bool inputArrived, bool moving) {
  if (inputArrived) lastInput_ = now;
  moving_ = moving;
}

bool WindowPacer::MayDraw(double now) const {
  if (hidden_) return false;
  if (Lively(now)) return true;
  // The slack absorbs rounding: unfocused, ten 1/30 s steps should reach 1/3 s, and a hair less
  // would delay the draw a step.
  return now - lastOffer_ >= idleDrawSeconds() * 0.999;
}

double WindowPacer::WaitSeconds(double stepStart, double now) const {
  const double step = hidden_                     ? kHiddenStepSeconds
                      : !focused_ && !Lively(now) ? kUnfocusedIdleStepSeconds
                                                  : kStepSeconds;
  // Counted from the step's start, so 5 ms of work leaves about 11.7 of 16.7 ms.
  const double wait = stepStart + step - now;
  return wait > 0 ? wait : 0;
}

void WindowPacer::Wait(double stepStart, double now) const {
  const double wait = WaitSeconds(stepStart, now);
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}
