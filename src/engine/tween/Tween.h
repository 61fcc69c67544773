#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {

class SceneObject;
class TweenManager;

enum class LoopType {
  Restart,  // every loop starts again from the start value
  Yoyo,     // every other loop plays backwards
};

// A light reference to a tween owned by the TweenManager. Copy it freely: once the tween is gone
// (completed, killed, its target destroyed) the handle goes stale, IsActive() turns false and every
// call on it does nothing. Setters return the handle so options chain:
//   Tweens::DOScale(obj, {1.2f, 1.2f, 1}, 0.1f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
// Options are meant to be set right after creation, before the tween's first frame.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenManager* manager, uint32_t index, uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}

  // The tween still exists (playing, paused, waiting for its delay, or kept after completion with
  // SetAutoKill(false)).
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  bool IsPlaying() const;   // active, not paused and not complete
  bool IsComplete() const;  // reached its end (only observable with SetAutoKill(false))
  bool IsNested() const;    // owned by a sequence
  float Duration(bool includeLoops = true) const;  // without the delay; negative for endless loops
  float Elapsed(bool includeLoops = true) const;   // played time after the delay
  const std::string& id() const;
  SceneObject* target() const;

  TweenHandle& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 loops forever
  TweenHandle& SetUpdate(bool unscaledTime);  // true: runs on real time, also while timeScale is 0
  TweenHandle& SetAutoKill(bool autoKill);    // false: kept at its end so it can be restarted
  TweenHandle& SetRelative(bool relative = true);  // end value = start value + given value
  TweenHandle& SetId(std::string id);
  TweenHandle& SetTarget(SceneObject* target);  // killed with this object
  TweenHandle& OnComplete(std::function<void()> fn);
  TweenHandle& OnUpdate(std::function<void()> fn);  // after every frame the tween moved

  void Play();
  void Pause();
  void TogglePause();
  // Back to the start values and playing again; the start values are the ones taken the first
  // time the tween started, so restarting twice gives the same motion.
  void Restart(bool includeDelay = true);
  void Rewind();  // back to the start values, paused
  void Complete();  // jump to the end values, runs OnComplete
  void Goto(float seconds, bool andPlay = false);
  // Removes the tween; with complete it first jumps to its end and runs OnComplete. A tween inside
  // a sequence belongs to the sequence: kill the sequence instead.
  void Kill(bool complete = false);

  TweenManager* manager() const { return manager_; }
  uint32_t index() const { return index_; }
  uint32_t generation() const { return generation_; }
  bool operator==(const TweenHandle&) const = default;

 private:
  TweenManager* manager_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
