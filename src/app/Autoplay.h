#pragma once
#include <cstdint>
#include <functional>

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
  int64_t offersTaken = 0;  // extra-ball videos the bot chose to watch
  std::function<void()> onVolleyEnded;

  void Update() override;

  // The finger x (world units, relative to the launcher) that aims along direction, given the
  // controller's rule direction = (x, -1 / (|x| + 0.01)).
  static float FingerXFor(engine::Vec2 direction);

 private:
  enum class Phase { Idle, Down, Hold, Up, Flying };
  engine::Vec2 ChooseAim(GameSingle& game) const;
  // Takes the extra-ball offer when it is up (a bot always wants more balls).
  bool TakeOffer();
  // Closes finished house ads; true while one is still up (nothing else can be done then).
  bool CloseAdScreens();
  void Inject(int phase, engine::Vec2 world);
  // The lost game's screen: take the revive when a video is ready, else settle, then restart.
  // True while that screen is up (the board is not played then).
  bool PlayGameOver();

  Phase phase_ = Phase::Idle;
  engine::Vec2 finger_{};
  int holdFrames_ = 0;
  int idleFrames_ = 0;
  int gameOverFrames_ = 0;
};
