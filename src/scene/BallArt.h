#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Resources;
class Sprite;
}  // namespace engine
class BallLook;

// Draws every ball skin's picture from its look hints and registers it under "balls/game/",
// "Balls/game/" and "balls/shop/" followed by the skin's icon.
class BallArt {
 public:
  static constexpr int kGamePixels = 64;
  static constexpr int kShopPixels = 160;

  static void RegisterAll(engine::Resources& resources);
  // One skin picture of the given size in pixels (square, transparent outside the ball).
  static std::shared_ptr<engine::Sprite> Draw(const BallLook& look, int pixels);
  // The colour of the streak a ball of this skin (by icon, the picture's name) leaves behind:
  // its main colour, lifted so dark skins still show against the board.
  static engine::Color TrailColor(std::string_view icon);
};
