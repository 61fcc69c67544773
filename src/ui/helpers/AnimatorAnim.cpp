/*
 * Switches an animator between scaled and unscaled time according to the running game's fast flag,
 * looked up afresh each frame.
 */
#include "ui/helpers/AnimatorAnim.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "game/GameSingle.h"

void AnimatorAnim::Awake() {
  if (!_animator) _animator = gameObject().GetComponent<engine::Animator>();
  _gameMain = GameSingle::Main();
}

void AnimatorAnim::Update() {
  GameSingle* game = GameSingle::Main();
  // Without a game the animation counts as not fast and runs on unscaled time.
  const bool fast = game && game->isFast;
  // Until the first pass the animator's mode is whatever the scene gave it.
  if (applied_ && fast == _isFast && engine().time().timeScale != 0) return;
  Apply(fast);
}

// applied_ is set even without an animator, so the first-pass rule is met either way.
void AnimatorAnim::Apply(bool fast) {
  applied_ = true;
  _isFast = fast;
  if (!_animator) return;
  _animator->SetUpdateMode(fast ? engine::Animator::UpdateMode::Normal : engine::Animator::UpdateMode::UnscaledTime);
}
