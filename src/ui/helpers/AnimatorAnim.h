#pragma once
#include "engine/core/Component.h"

namespace engine {
class Animator;
}
class GameSingle;

// Keeps a UI animation moving in real time, so it runs on while the game is paused, except in fast
// mode, when it follows the fast game clock.
class AnimatorAnim : public engine::Component {
 public:
  engine::Animator* _animator = nullptr;  // null: the animator on this object
  bool _isFast = false;
  GameSingle* _gameMain = nullptr;
  float animTimeScale = 1;

  void Awake() override;
  void Update() override;

 private:
  void Apply(bool fast);
  bool applied_ = false;
};
