#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GameSingle;
class BlockWidget;

// A bot that plays through injected touches, as a finger would: it waits until aiming is allowed,
// puts the finger down at the x that aims at its target, holds it for a few frames and lifts it.
// Policy: aim at one of the blocks nearest the launcher (the dangerous ones), with some spread.
class Autoplay : public engine::Component {
 public:
  int64_t volleysFired = 0;
  int64_t volleysEnded = 0;
  std::function<void()> onVolleyEnded;

  void Update() override;
  // Extra habits, comma-separated: "fast" taps the fast-mode button whenever it shows; "pause"
  // sends the game to the background in the middle of every fifth volley and brings it back.
  void SetHabits(const std::string& habits);

  // The finger x (world units, relative to the launcher) that aims along direction, given the
  // controller's rule direction = (x, -1 / (|x| + 0.01)).
  static float FingerXFor(engine::Vec2 direction);

 private:
  enum class Phase { Idle, Down, Hold, Up, Flying };
  engine::Vec2 ChooseAim(GameSingle& game) const;
  void Inject(int phase, engine::Vec2 world);
  void FlyingHabits(GameSingle& game);
  bool TapFastButton();
  void SendAppEvent(uint32_t type);
  bool TapPanels();

  Phase phase_ = Phase::Idle;
  engine::Vec2 finger_{};
  int holdFrames_ = 0;
  int idleFrames_ = 0;
  bool fastHabit_ = false, pauseHabit_ = false;
  int flightFrames_ = 0;
  int fastTapFrames_ = 0;  // > 0: a finger is on the fast button
  int panelFrames_ = 0;    // frames a panel the bot must tap away has been up
};
