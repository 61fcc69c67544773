#pragma once
#include <cstdint>

// When a window run steps and draws, and how long it waits in between: the one place that knows.
// The game steps 60 times a second, each step on the real time since the last, so input, sounds
// and the game's clock keep their pace; mostly only drawing slows down. A frame is offered for
// drawing at every step while the scene is lively (input in the last moments, bodies or tweens in
// motion); when only endless idle loops move it is offered at the idle rate, at a lower rate while
// the window is unfocused (which then also steps at 30 Hz while nothing moves), and never while it
// is hidden (10 steps a second). Whether an offered frame is actually drawn is the render system's
// business: only when it differs from the one on screen.
//
// A browser drives the frame from its own loop: it asks MayDraw each frame and never calls Wait.
class WindowPacer {
 public:
  static constexpr double kStepSeconds = 1.0 / 60;
  static constexpr double kHiddenStepSeconds = 1.0 / 10;
  static constexpr double kUnfocusedIdleStepSeconds = 1.0 / 30;
  static constexpr double kIdleDrawSeconds = 1.0 / 8;
  static constexpr double kUnfocusedDrawSeconds = 1.0 / 3;
  // Input keeps the scene lively this long: hover, press and release feedback draw at full rate.
  static constexpr double kLivelyAfterInputSeconds = 1.5;

  void SetFocused(bool focused) { focused_ = focused; }
  void SetHidden(bool hidden) { hidden_ = hidden; }
  bool hidden() const { return hidden_; }
  bool focused() const { return focused_; }
  double idleDrawSeconds() const { return focused_ ? kIdleDrawSeconds : kUnfocusedDrawSeconds; }

  // The scene's state this step: whether input arrived and whether anything moves on its own.
  void Observe(double now, bool inputArrived, bool moving);
  // Whether the step that started at now may draw.
  bool MayDraw(double now) const;
  void Offered(double now) { lastOffer_ = now; }
  // Seconds to wait after a step that started at stepStart, given the clock reads now.
  double WaitSeconds(double stepStart, double now) const;
  // Sleeps for WaitSeconds; the desktop loop's only wait.
  void Wait(double stepStart, double now) const;

 private:
  bool Lively(double now) const { return moving_ || now - lastInput_ < kLivelyAfterInputSeconds; }

  bool focused_ = true;
  bool hidden_ = false;
  bool moving_ = false;
  double lastInput_ = -1e9;
  double lastOffer_ = -1e9;
};
