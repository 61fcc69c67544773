/*
 * Gives access to tweens that live in the TweenManager: a handle holds no tween state and is
 * resolved to its TweenData anew on each use. When that yields null, queries return neutral values
 * and setters change nothing but still return the handle, so chains on a dead tween go through.
 * Most options are written straight into the data, while the target and playback are left to the
 * manager.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
// id() returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoId;
}

// Declares the pointer inside an if condition, which limits it to that statement; followed by a
// semicolon it also serves as the init part, as in SetRelative.
#define TWEEN_DATA(name) TweenData* name = manager_ ? manager_->Resolve(*this) : nullptr

bool TweenHandle::IsActive() const { return manager_ && manager_->Resolve(*this); }

bool TweenHandle::IsPlaying() const {
  const TweenData* t = manager_ ? manager_->Resolve(*this) : nullptr;
  return t && !t->paused && !t->complete;
}

bool TweenHandle::IsComplete() const {
  const TweenData* t = manager_ ? manager_->Resolve(*this) : nullptr;
  return t && t->complete;
}

bool TweenHandle::IsNested() const {
  const TweenData* t = manager_ ? manager_->Resolve(*this) : nullptr;
  return t && t->parent != kNoTween;
}

float TweenHandle::Duration(bool includeLoops) const {
  const TweenData* t = manager_ ? manager_->Resolve(*this) : nullptr;
  if (!t) return 0;
  return includeLoops ? t->TotalDuration() : t->duration;
}

float TweenHandle::Elapsed(bool includeLoops) const {
  const TweenData* t = manager_ ? manager_->Resolve(*this) : nullptr;
  // A position below zero counts as nothing elapsed.
  if (!t || t->position < 0) return 0;
  if (includeLoops || t->duration <= 0) return t->position;
  // With duration 2 and position 5 this gives 1, where includeLoops gives 5; an exact multiple
  // such as 4 gives 0. Zero durations have returned above, since fmod by zero is NaN.
  return std::fmod(t->position, t->duration);
}

const std::string& TweenHandle::id() const {
  const TweenData* t = manager_ ? manager_->Resolve(*this) : nullptr;
  return t ? t->id : kNoId;
}

SceneObject* TweenHandle::target() const {
  const TweenData* t = manager_ ? manager_->Resolve(*this) : nullptr;
  return t ? t->target : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot) {
  if (TWEEN_DATA(t)) {
    t->ease = ease;
    // A NaN or infinite overshoot would spread through the back curves into the tweened value.
    t->overshoot = std::isfinite(overshoot) ? overshoot : kDefaultOvershoot;
  }
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // Negative, NaN and infinite delays all become 0.
  if (TWEEN_DATA(t)) t->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.f;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (TWEEN_DATA(t)) {
    // The stored count is either -1 or at least 1: -5 becomes -1, 0 becomes 1 and 3 stays 3.
    t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    t->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
  if (TWEEN_DATA(t)) t->unscaled = unscaledTime;
  return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
  if (TWEEN_DATA(t)) t->autoKill = autoKill;
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  // Ignored once the tween has started.
  if (TWEEN_DATA(t); t && !t->started) t->relative = relative;
  return *this;
}

TweenHandle& TweenHandle::SetId(std::string id) {
  if (TWEEN_DATA(t)) t->id = std::move(id);
  return *this;
}

TweenHandle& TweenHandle::SetTarget(SceneObject* target) {
  if (manager_) manager_->SetTarget(*this, target);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (TWEEN_DATA(t)) t->onComplete = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
  if (TWEEN_DATA(t)) t->onUpdate = std::move(fn);
  return *this;
}

#undef TWEEN_DATA

void TweenHandle::Play() { if (manager_) manager_->Play(*this, true); }
void TweenHandle::Pause() { if (manager_) manager_->Play(*this, false); }
// IsPlaying is false for a paused and for a completed tween, so in both cases this asks the
// manager to play.
void TweenHandle::TogglePause() { if (manager_) manager_->Play(*this, !IsPlaying()); }
void TweenHandle::Restart(bool includeDelay) { if (manager_) manager_->Restart(*this, includeDelay); }
void TweenHandle::Rewind() { if (manager_) manager_->Rewind(*this); }
void TweenHandle::Complete() { if (manager_) manager_->Complete(*this); }
void TweenHandle::Goto(float seconds, bool andPlay) { if (manager_) manager_->Goto(*this, seconds, andPlay); }
void TweenHandle::Kill(bool complete) { if (manager_) manager_->Kill(*this, complete); }

}  // namespace engine
