#pragma once

namespace engine {
class Engine;
}
struct GameSceneParts;

// Puts the ad pacing into the main panel and connects it: the extra-ball offer on the in-game bar,
// the free diamonds with their button and countdown on the home layer, and the controller's hooks
// that keep the offer's count with the saved game.
class ServicesPlacement {
 public:
  static void Place(engine::Engine& engine, const GameSceneParts& parts);
};
