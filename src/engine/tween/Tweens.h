#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class SceneObject;

// Shortcuts that create tweens on the current engine's TweenManager. Every tween on a scene object
// has that object as its target. Without a TweenManager they log an error and return a stale
// handle, so calling code keeps working. Default ease is OutQuad (shakes: linear, fading out).
namespace Tweens {

TweenHandle DOMove(SceneObject* obj, Vec3 worldTarget, float duration);
TweenHandle DOLocalMove(SceneObject* obj, Vec3 localTarget, float duration);
TweenHandle DOScale(SceneObject* obj, Vec3 targetScale, float duration);
TweenHandle DOScale(SceneObject* obj, float uniformScale, float duration);  // z stays 1
TweenHandle DORotate(SceneObject* obj, float worldDegrees, float duration);  // z angle, no wrapping
TweenHandle DOLocalRotate(SceneObject* obj, float localDegrees, float duration);
// Shakes the local position around where it was when the shake started and comes back there.
// vibrato: direction changes per second; randomness: degrees of random spread (0 .. 180).
TweenHandle DOShakePosition(SceneObject* obj, float duration, Vec3 strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
TweenHandle DOShakeRotation(SceneObject* obj, float duration, float strengthDegrees, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
// Any value through a getter and a setter; the getter is read once, when the tween starts. These
// have no target of their own: give them one with SetTarget when the lambdas point into an object,
// so the tween dies with it.
TweenHandle DOFloat(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
TweenHandle DOColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                    float duration);
// Runs fn after the delay (scaled time unless unscaledTime).
TweenHandle DelayedCall(float delay, std::function<void()> fn, bool unscaledTime = false);
engine::Sequence Sequence();

// Kill or ask by target or id on the current engine's manager.
int Kill(SceneObject* target, bool complete = false);
int KillById(const std::string& id, bool complete = false);
bool IsTweening(const SceneObject* target);

}  // namespace Tweens
}  // namespace engine
