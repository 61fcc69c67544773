#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenData.h"
#include "engine/tween/TweenTargetIndex.h"
#include "engine/tween/Tweens.h"

namespace engine {

// Owns and runs every tween. Ticks after the updates, routines and delayed calls of a frame, each
// tween on scaled or real frame time. Storage is a pool: finished tweens return their slot to a
// free list, so steady play does not allocate per tween. A tween's target is every scene object it
// animates (or the one given with SetTarget); destroying the object kills the tween, and a sequence
// is killed with the target of any tween inside it, so no callback ever sees a destroyed object.
class TweenManager : public EngineSystem {
 public:
  TweenManager();
  ~TweenManager() override;

  // The manager of the current engine, or nullptr.
  static TweenManager* Current();
  // The manager of the engine, added when missing. Call at start-up, not while the engine runs a
  // phase over its systems.
  static TweenManager& Init(Engine& engine);

  void AfterUpdate(Engine& engine) override;
  void OnObjectDestroyed(SceneObject& obj) override;
  int order() const override { return 0; }

  // Advances every playing tween: used by AfterUpdate, and directly by tests and tools.
  void Tick(float scaledDelta, float unscaledDelta);

  // Creation.
  TweenHandle Move(SceneObject* obj, Vec3 worldTarget, float duration);
  TweenHandle LocalMove(SceneObject* obj, Vec3 localTarget, float duration);
  TweenHandle Scale(SceneObject* obj, Vec3 targetScale, float duration);
  TweenHandle Rotate(SceneObject* obj, float worldDegrees, float duration);
  TweenHandle LocalRotate(SceneObject* obj, float localDegrees, float duration);
  TweenHandle ShakePosition(SceneObject* obj, float duration, Vec3 strength, int vibrato, float randomness,
                            bool fadeOut);
  TweenHandle ShakeRotation(SceneObject* obj, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut);
  TweenHandle Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
  TweenHandle ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);
  TweenHandle Interval(float duration);
  engine::Sequence NewSequence();

  // Bulk control. Each returns the number of tweens it affected.
  int KillTweens(const SceneObject* target, bool complete = false);
  int KillById(const std::string& id, bool complete = false);
  int KillAll(bool complete = false);
  int PauseById(const std::string& id);
  int PlayById(const std::string& id);
  int RestartById(const std::string& id);
  bool IsTweening(const SceneObject* target) const;
  TweenHandle FindById(const std::string& id) const;  // the first live tween with that id

  // Pool figures for benchmarks and leak checks.
  size_t activeCount() const { return active_.size(); }  // tweens running on their own
  size_t liveCount() const { return live_; }             // including tweens inside sequences
  size_t poolCapacity() const { return slots_.size(); }
  // Tweens with an end that moved in the last Tick (endless loops, paused and waiting ones aside):
  // a window draws at full rate while there are any.
  size_t finiteAdvancedLastTick() const { return finiteAdvanced_; }

  // Deterministic shakes: the shake generator never touches the game's shared random sequence.
  void SeedShakes(uint32_t seed) { shakeSeed_ = seed; }

  // Used by TweenHandle and Sequence.
  TweenData* Resolve(TweenHandle h);
  const TweenData* Resolve(TweenHandle h) const;
  TweenHandle HandleOf(uint32_t index) const;
  void Play(TweenHandle h, bool play);
  void Restart(TweenHandle h, bool includeDelay);
  void Rewind(TweenHandle h);
  void Complete(TweenHandle h);
  void Goto(TweenHandle h, float seconds, bool andPlay);
  void Kill(TweenHandle h, bool complete);
  void SetTarget(TweenHandle h, SceneObject* target);
  void AddToSequence(TweenHandle seq, float at, TweenHandle child, bool prepend);
  void AddCallbackToSequence(TweenHandle seq, float at, std::function<void()> fn);
  void PrependIntervalToSequence(TweenHandle seq, float seconds);
  float SequenceEnd(TweenHandle seq) const;
  float SequenceLastStart(TweenHandle seq) const;

 private:
  class Reentry;
  uint32_t Allocate(TweenKind kind, SceneObject* target, float duration);
  TweenHandle Make(TweenKind kind, SceneObject* target, float duration);
  // A tween of obj towards a vector end value (position, scale, angle in x).
  TweenHandle MakeTowards(TweenKind kind, SceneObject* obj, Vec3 to, float duration);
  void Release(uint32_t index);
  void FlushReleased();
  void LinkTarget(uint32_t index, SceneObject* target);
  void UnlinkTarget(uint32_t index);
  uint32_t RootOf(uint32_t index) const;
  void RemoveFromActive(uint32_t index);

  void Advance(uint32_t index, float dt);
  void StartIfNeeded(TweenData& t);
  void Render(uint32_t index, float position);
  void RewindRender(uint32_t index);
  bool CallGuarded(uint32_t index, std::function<void()> TweenData::*member);
  bool Alive(uint32_t index, uint32_t generation) const;
  void RenderLeaf(TweenData& t, float eased);
  void RenderSequence(uint32_t index, int loop, float seqTime);
  void Traverse(uint32_t seqIndex, float from, float to, bool fireCallbacks);
  void RenderChild(uint32_t childIndex, float local);
  void Finish(uint32_t index);
  int KillCollected(bool complete);
  void CollectRoot(uint32_t index);
  void ClearAndFree(uint32_t index);
  Vec3 ShakeOffset(const TweenData& t, float t01) const;

  std::deque<TweenData> slots_;  // deque: callbacks may create tweens while others are referenced
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;       // root tweens in creation order
  std::vector<uint32_t> released_;     // freed while callbacks were running
  std::vector<TweenHandle> scratch_;   // reused by bulk kills
  TweenTargetIndex byTarget_;
  size_t live_ = 0;
  size_t finiteAdvanced_ = 0;
  int reentry_ = 0;  // > 0 while tween code runs callbacks: frees wait until it is over
  bool activeDirty_ = false;
  uint32_t shakeSeed_ = 0x5EED7A3Bu;
  uint32_t shakeCounter_ = 0;
};

}  // namespace engine
