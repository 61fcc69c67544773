#pragma once
#include <span>
#include <string_view>

#include "engine/core/Math.h"

// How a ball skin's picture is drawn: the art side paints every skin's icon procedurally from these
// hints and registers it under "balls/game/", "Balls/game/" and "balls/shop/" + icon.
class BallLook {
 public:
  enum class Pattern { SOLID, STRIPES, DOTS, RINGS, STAR, SWIRL, CHECKER, HALVES, GLOW, CROSS };

  std::string_view icon;
  engine::Color main;
  engine::Color second;
  Pattern pattern = Pattern::SOLID;

  static std::string_view PatternName(Pattern pattern);
  // The hints of an icon name; an unknown name gets a plain white ball, so a new skin still shows.
  static const BallLook& ForIcon(std::string_view icon);
  // Every skin look the game ships, in the order of the skin sheet.
  static std::span<const BallLook> All();
};
