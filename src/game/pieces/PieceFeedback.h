#pragma once
#include <string>

#include "engine/core/Math.h"
#include "game/pieces/PSWidget.h"

namespace engine { class SceneObject; }

class GameSingle;
class TextWidget;
class AnimWidget;

// The controller's feedback on the board: floating texts, bursts, the coin flight and diamond drops.
// GameSingle's ShowText, ShowPs, ShowAnim and DropDiamond forward here.
class PieceFeedback {
 public:
  static constexpr float kCoinPulseScale = 1.2f;
  static constexpr float kCoinPulseSeconds = 0.15f;

  static TextWidget* ShowText(GameSingle& game, engine::Vec3 bornPos, const std::string& str, engine::Color c,
                              int fontSize);
  static PSWidget* ShowPs(GameSingle& game, engine::Vec3 bornPos, PSWidget::PSType useType, engine::Color c);
  static AnimWidget* ShowAnim(GameSingle& game, engine::Vec3 bornPos);
  // The chance of a diamond when a block breaks; true when one was credited.
  static bool DropDiamond(GameSingle& game, engine::Vec3 pos);
  // A diamond credited to the player, shown on the bar; saveNow for board diamonds.
  static int CreditDiamond(bool saveNow);
};
