#pragma once
#include "engine/core/Component.h"

// On the extra-ball offer's button: whenever the button comes up, it stays for the offer's
// on-screen time of game time, then goes and the offer's next cooldown begins.
class RandomPos : public engine::Component {
 public:
  static RandomPos* intance;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  // Takes the offer away at once (a new game from the main panel).
  void xiaoshi();

 private:
  engine::Routine OnScreen();
};
