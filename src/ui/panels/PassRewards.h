#pragma once
#include <string>

#include "services/ADManager.h"

// What the game-over panel does with a rewarded-video result. Only the panel's own two placements
// count, and only GIVEN earns anything; a video left early or closed without the reward settles
// the game, so the player is never stuck between the offer and the settlement.
class PassRewards {
 public:
  enum class Action { NONE, REVIVE, GIFT, SETTLE };

  // isclose: a reward was already granted for the video now closing.
  static Action Decide(const std::string& placeId, ADManager::AdShowType type, bool isclose);
};
