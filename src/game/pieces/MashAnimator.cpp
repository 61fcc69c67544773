/*
 * Squashes the object for kHitSeconds by changing its scale, then sets the scale back to one. Play
 * starts it, Update advances it and ResetPose ends it; a state name other than kHit resets at
 * once.
 */
#include "game/pieces/MashAnimator.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {
// Squash: wide and flat at the start, a small rebound, then rest.
engine::Vec3 SquashAt(float t) {
  // The sine is 0 at both ends: at t 0.5, k is 0.5 and the scale is 1.14 by 0.89.
  const float k = std::sin(t * 3.14159265f) * (1.f - t);
  return {1.f + 0.28f * k, 1.f - 0.22f * k, 1.f};
}
}  // namespace

void MashAnimator::Play(const std::string& state) {
  if (state == kHit) {
    _hit = true;
    _elapsed = 0;
  } else {
    ResetPose();
  }
}

bool MashAnimator::IsInState(const std::string& state) const { return _hit ? state == kHit : state == kIdle; }

void MashAnimator::ResetPose() {
  _hit = false;
  _elapsed = 0;
  gameObject().SetLocalScale({1, 1, 1});
}

void MashAnimator::Update() {
  if (!_hit) return;
  _elapsed += engine().time().deltaTime();
  const float t = _elapsed / kHitSeconds;
  if (t >= 1.f) {
    ResetPose();
    return;
  }
  gameObject().SetLocalScale(SquashAt(t));
}
