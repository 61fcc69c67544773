/*
 * Forwards each tween shortcut to the current engine's manager, which is looked up on every call
 * and not cached. Creating calls get it through Manager, which reports a missing one, and then
 * return an empty handle or sequence. Kill, KillById and IsTweening ask TweenManager::Current
 * directly and answer 0 or false without logging.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine::Tweens {
namespace {

TweenManager* Manager() {
  TweenManager* m = TweenManager::Current();
  if (!m) {
    // Static, so the error is logged once for the whole run and not on every call.
    static bool warned = false;
    if (!warned) Log().error("tween: no TweenManager in the engine; tweens do nothing");
    warned = true;
  }
  return m;
}

}  // namespace

TweenHandle DOMove(SceneObject* obj, Vec3 worldTarget, float duration) {
  auto* m = Manager();
  return m ? m->Move(obj, worldTarget, duration) : TweenHandle{};
}

TweenHandle DOLocalMove(SceneObject* obj, Vec3 localTarget, float duration) {
  auto* m = Manager();
  return m ? m->LocalMove(obj, localTarget, duration) : TweenHandle{};
}

TweenHandle DOScale(SceneObject* obj, Vec3 targetScale, float duration) {
  auto* m = Manager();
  return m ? m->Scale(obj, targetScale, duration) : TweenHandle{};
}

// A scale of 2 becomes {2, 2, 1}; the missing manager is handled by the vector overload.
TweenHandle DOScale(SceneObject* obj, float uniformScale, float duration) {
  return DOScale(obj, Vec3{uniformScale, uniformScale, 1}, duration);
}

TweenHandle DORotate(SceneObject* obj, float worldDegrees, float duration) {
  auto* m = Manager();
  return m ? m->Rotate(obj, worldDegrees, duration) : TweenHandle{};
}

TweenHandle DOLocalRotate(SceneObject* obj, float localDegrees, float duration) {
  auto* m = Manager();
  return m ? m->LocalRotate(obj, localDegrees, duration) : TweenHandle{};
}

TweenHandle DOShakePosition(SceneObject* obj, float duration, Vec3 strength, int vibrato, float randomness,
                            bool fadeOut) {
  auto* m = Manager();
  return m ? m->ShakePosition(obj, duration, strength, vibrato, randomness, fadeOut) : TweenHandle{};
}

TweenHandle DOShakeRotation(SceneObject* obj, float duration, float strengthDegrees, int vibrato, float randomness,
                            bool fadeOut) {
  auto* m = Manager();
  return m ? m->ShakeRotation(obj, duration, strengthDegrees, vibrato, randomness, fadeOut) : TweenHandle{};
}

TweenHandle DOFloat(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  auto* m = Manager();
  return m ? m->Float(std::move(getter), std::move(setter), to, duration) : TweenHandle{};
}

TweenHandle DOColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration) {
  auto* m = Manager();
  return m ? m->ColorTo(std::move(getter), std::move(setter), to, duration) : TweenHandle{};
}

// An interval tween whose completion runs fn. Interval takes no object, so destroying something
// that fn points into does not cancel the call unless the returned handle is given that object as
// its target.
TweenHandle DelayedCall(float delay, std::function<void()> fn, bool unscaledTime) {
  auto* m = Manager();
  if (!m) return {};
  return m->Interval(delay).SetUpdate(unscaledTime).OnComplete(std::move(fn));
}

// The return type is qualified because inside this namespace the plain name Sequence means this
// function.
engine::Sequence Sequence() {
  auto* m = Manager();
  return m ? m->NewSequence() : engine::Sequence{};
}

// With no manager there are no tweens to kill, so 0 is a true answer and needs no error.
int Kill(SceneObject* target, bool complete) {
  auto* m = TweenManager::Current();
  return m ? m->KillTweens(target, complete) : 0;
}

int KillById(const std::string& id, bool complete) {
  auto* m = TweenManager::Current();
  return m ? m->KillById(id, complete) : 0;
}

bool IsTweening(const SceneObject* target) {
  auto* m = TweenManager::Current();
  return m && m->IsTweening(target);
}

}  // namespace engine::Tweens
