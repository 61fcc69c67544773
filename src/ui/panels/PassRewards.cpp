/*
 * Turns a video result into the panel's next step from its arguments alone, with no state kept
 * between calls.
 */
#include "ui/panels/PassRewards.h"

using Action = PassRewards::Action;
using Type = ADManager::AdShowType;

Action PassRewards::Decide(const std::string& placeId, Type type, bool isclose) {
  const bool revive = placeId == ADManager::REVIVE_AD;
  const bool gift = placeId == ADManager::SETTLEMENT_AD;
  if (type == Type::GIVEN) {
    if (revive) return Action::REVIVE;
    if (gift) return Action::GIFT;
    return Action::NONE;
  }
  if (!revive) return Action::NONE;
  if (type == Type::ABANDON) return Action::SETTLE;
  // When isclose is true the reward has already been handled, so the CLOSE that follows must not
  // settle the game.
  if (type == Type::CLOSE && !isclose) return Action::SETTLE;
  return Action::NONE;
}
