/*
 * Runs tweens from a pool of slots that handles address by index and generation; raising the
 * generation makes old handles stale. Tick walks the active list, and Advance turns elapsed time
 * into a position, takes the start values on the first frame past the delay, renders, then runs
 * callbacks. A sequence renders its children through Traverse and RenderChild; children leave the
 * active list, so the root's clock alone drives them. Getters, setters and callbacks can run game
 * code that kills tweens, so liveness is checked again after rendering and callbacks, and slots
 * freed meanwhile wait in released_ until the outermost Reentry ends.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Frame times add up in floats; a tween that is this close to its end has reached it.
constexpr float kEndEpsilon = 1e-4f;

// Turns NaN, infinite, negative and zero times into 0, so one bad value cannot spoil the sums of a
// sequence's time line.
float SafeDuration(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0.f; }

// Scrambles the bits so that neighbouring inputs give unrelated-looking results. Every step can be
// undone, so two different inputs never give the same output.
uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

// Uses the low 24 bits, which a float holds exactly: 0 gives -1, and 0xFFFFFF gives 16777215 /
// 8388607.5 - 1 = 1.
float Signed01(uint32_t h) { return static_cast<float>(h & 0xFFFFFFu) / 8388607.5f - 1.f; }

bool HasObject(const SceneObject* obj) {
  if (obj) return true;
  Log().warn("tween: no object to animate; the tween is skipped");
  return false;
}

}  // namespace

// Frees requested while tween code runs callbacks wait until the outermost call returns, so a
// callback that kills its own tween never destroys the function that is running.
class TweenManager::Reentry {
 public:
  // The count allows nesting: a callback inside Tick may call Goto, whose own guard brings the
  // count back to 1 and therefore flushes nothing.
  explicit Reentry(TweenManager& m) : m_(m) { ++m_.reentry_; }
  ~Reentry() {
    if (--m_.reentry_ == 0) m_.FlushReleased();
  }
  Reentry(const Reentry&) = delete;
  Reentry& operator=(const Reentry&) = delete;

 private:
  TweenManager& m_;
};

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() {
  return Engine::HasCurrent() ? Engine::Current().Get<TweenManager>() : nullptr;
}

TweenManager& TweenManager::Init(Engine& engine) {
  if (auto* m = engine.Get<TweenManager>()) return *m;
  return engine.Add(std::make_unique<TweenManager>());
}

void TweenManager::AfterUpdate(Engine& engine) {
  Tick(engine.time().deltaTime(), engine.time().unscaledDeltaTime());
}

// Kills without completing, so no end value is rendered onto an object that is going away.
void TweenManager::OnObjectDestroyed(SceneObject& obj) { KillTweens(&obj, false); }

// ---- pool ----

uint32_t TweenManager::Allocate(TweenKind kind, SceneObject* target, float duration) {
  uint32_t index;
  // A freed slot comes back cleared by ClearAndFree with its raised generation, so the fields not
  // set below hold their defaults.
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  TweenData& t = slots_[index];
  t.alive = true;
  t.kind = kind;
  t.target = target;
  t.duration = SafeDuration(duration);
  if (kind == TweenKind::Sequence) t.ease = Ease::Linear;
  if (kind == TweenKind::ShakePosition || kind == TweenKind::ShakeRotation) t.ease = Ease::Linear;
  t.activeIndex = static_cast<int>(active_.size());
  active_.push_back(index);
  LinkTarget(index, target);
  ++live_;
  return index;
}

TweenHandle TweenManager::Make(TweenKind kind, SceneObject* target, float duration) {
  uint32_t index = Allocate(kind, target, duration);
  return HandleOf(index);
}

TweenHandle TweenManager::HandleOf(uint32_t index) const {
  return TweenHandle(const_cast<TweenManager*>(this), index, slots_[index].generation);
}

TweenData* TweenManager::Resolve(TweenHandle h) {
  // The manager test comes first because a default handle has none; the generation test rejects a
  // handle whose slot was released or given to a newer tween.
  if (h.manager() != this || h.index() >= slots_.size()) return nullptr;
  TweenData& t = slots_[h.index()];
  return t.alive && t.generation == h.generation() ? &t : nullptr;
}

const TweenData* TweenManager::Resolve(TweenHandle h) const {
  return const_cast<TweenManager*>(this)->Resolve(h);
}

bool TweenManager::Alive(uint32_t index, uint32_t generation) const {
  const TweenData& t = slots_[index];
  return t.alive && t.generation == generation;
}

void TweenManager::Release(uint32_t index) {
  TweenData& t = slots_[index];
  if (!t.alive) return;
  // Marked dead before anything else is touched, so handles go stale at once and a second Release
  // of the slot returns above. Children go with their sequence, as nothing else would advance
  // them.
  t.alive = false;
  ++t.generation;
  --live_;
  for (const SequenceItem& item : t.items)
    if (item.child != kNoTween) Release(item.child);
  UnlinkTarget(index);
  RemoveFromActive(index);
  // Inside a guard the slot keeps its functions and is not offered for reuse; outside one it is
  // cleared right away.
  if (reentry_ > 0)
    released_.push_back(index);
  else
    ClearAndFree(index);
}

void TweenManager::ClearAndFree(uint32_t index) {
  TweenData& t = slots_[index];
  // Reset everything but the generation; the time line keeps its capacity for the next sequence.
  const uint32_t generation = t.generation;
  std::vector<SequenceItem> items = std::move(t.items);
  items.clear();
  t = TweenData{};
  t.generation = generation;
  t.items = std::move(items);
  free_.push_back(index);
}

void TweenManager::FlushReleased() {
  for (uint32_t index : released_) ClearAndFree(index);
  released_.clear();
  if (!activeDirty_) return;
  // Compacts in place and keeps the order. With [4, none, 7], slot 7 moves from place 2 to place
  // 1, and its activeIndex follows.
  size_t w = 0;
  for (uint32_t index : active_) {
    if (index == kNoTween) continue;
    slots_[index].activeIndex = static_cast<int>(w);
    active_[w++] = index;
  }
  active_.resize(w);
  activeDirty_ = false;
}

void TweenManager::RemoveFromActive(uint32_t index) {
  TweenData& t = slots_[index];
  if (t.activeIndex < 0) return;
  // A hole is left instead of erasing, so the loop position in Tick and the other tweens'
  // activeIndex stay valid.
  active_[static_cast<size_t>(t.activeIndex)] = kNoTween;
  t.activeIndex = -1;
  activeDirty_ = true;  // compacted when the current pass or the next tick is over
}

// Puts the tween at the head of its target's doubly linked list, whose links live in the slots. A
// null target only unlinks; the same target again changes nothing.
void TweenManager::LinkTarget(uint32_t index, SceneObject* target) {
  TweenData& t = slots_[index];
  if (t.linkedTarget == target) return;
  UnlinkTarget(index);
  if (!target) return;
  const uint32_t head = byTarget_.Get(target);
  t.prevByTarget = kNoTween;
  t.nextByTarget = head;
  if (head != kNoTween) slots_[head].prevByTarget = index;
  byTarget_.Set(target, index);
  t.linkedTarget = target;
}

void TweenManager::UnlinkTarget(uint32_t index) {
  TweenData& t = slots_[index];
  if (!t.linkedTarget) return;
  if (t.prevByTarget != kNoTween)
    slots_[t.prevByTarget].nextByTarget = t.nextByTarget;
  else
    byTarget_.Set(t.linkedTarget, t.nextByTarget);
  if (t.nextByTarget != kNoTween) slots_[t.nextByTarget].prevByTarget = t.prevByTarget;
  t.prevByTarget = t.nextByTarget = kNoTween;
  t.linkedTarget = nullptr;
}

uint32_t TweenManager::RootOf(uint32_t index) const {
  while (slots_[index].parent != kNoTween) index = slots_[index].parent;
  return index;
}

// ---- creation ----

TweenHandle TweenManager::MakeTowards(TweenKind kind, SceneObject* obj, Vec3 to, float duration) {
  if (!HasObject(obj)) return {};
  TweenHandle h = Make(kind, obj, duration);
  // Rotations carry their angle in x. The start value is not read here but in StartIfNeeded, once
  // the delay is over.
  Resolve(h)->to3 = to;
  return h;
}

TweenHandle TweenManager::Move(SceneObject* obj, Vec3 worldTarget, float duration) {
  return MakeTowards(TweenKind::Move, obj, worldTarget, duration);
}

TweenHandle TweenManager::LocalMove(SceneObject* obj, Vec3 localTarget, float duration) {
  return MakeTowards(TweenKind::LocalMove, obj, localTarget, duration);
}

TweenHandle TweenManager::Scale(SceneObject* obj, Vec3 targetScale, float duration) {
  return MakeTowards(TweenKind::Scale, obj, targetScale, duration);
}

TweenHandle TweenManager::Rotate(SceneObject* obj, float worldDegrees, float duration) {
  return MakeTowards(TweenKind::Rotate, obj, {worldDegrees, 0, 0}, duration);
}

TweenHandle TweenManager::LocalRotate(SceneObject* obj, float localDegrees, float duration) {
  return MakeTowards(TweenKind::LocalRotate, obj, {localDegrees, 0, 0}, duration);
}

TweenHandle TweenManager::ShakePosition(SceneObject* obj, float duration, Vec3 strength, int vibrato,
                                        float randomness, bool fadeOut) {
  if (!HasObject(obj)) return {};
  TweenHandle h = Make(TweenKind::ShakePosition, obj, duration);
  TweenData& t = *Resolve(h);
  t.strength = strength;
  t.vibrato = std::max(vibrato, 1);
  t.randomness = Clamp(randomness, 0.f, 180.f);
  t.fadeOut = fadeOut;
  return h;
}

TweenHandle TweenManager::ShakeRotation(SceneObject* obj, float duration, float strength, int vibrato,
                                        float randomness, bool fadeOut) {
  TweenHandle h = ShakePosition(obj, duration, {strength, 0, 0}, vibrato, randomness, fadeOut);
  // Both shakes get linear easing in Allocate, so the kind can be switched afterwards. Without an
  // object the handle is empty and Resolve gives null.
  if (TweenData* t = Resolve(h)) t->kind = TweenKind::ShakeRotation;
  return h;
}

TweenHandle TweenManager::Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                                float duration) {
  TweenHandle h = Make(TweenKind::Float, nullptr, duration);
  TweenData& t = *Resolve(h);
  t.getF = std::move(getter);
  t.setF = std::move(setter);
  t.toF = to;
  return h;
}

TweenHandle TweenManager::ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                                  float duration) {
  TweenHandle h = Make(TweenKind::Color, nullptr, duration);
  TweenData& t = *Resolve(h);
  t.getC = std::move(getter);
  t.setC = std::move(setter);
  t.toC = to;
  return h;
}

TweenHandle TweenManager::Interval(float duration) { return Make(TweenKind::Interval, nullptr, duration); }

engine::Sequence TweenManager::NewSequence() { return engine::Sequence(Make(TweenKind::Sequence, nullptr, 0)); }

// ---- sequences ----

void TweenManager::AddToSequence(TweenHandle seq, float at, TweenHandle child, bool prepend) {
  TweenData* s = Resolve(seq);
  TweenData* c = Resolve(child);
  if (!s || s->kind != TweenKind::Sequence) return;
  if (!c) {
    Log().warn("tween: a finished or missing tween was added to a sequence; skipped");
    return;
  }
  // The child has no parent of its own here, so a cycle of sequences could arise only if it were
  // the root above seq, or seq itself.
  if (c->parent != kNoTween || child.index() == RootOf(seq.index())) {
    Log().warn("tween: a tween can belong to one sequence only; skipped");
    return;
  }
  if (c->loops < 0) {
    Log().warn("tween: endless loops inside a sequence play once");
    c->loops = 1;
  }
  // From here the sequence drives the child, so Tick must not advance it too. Its pause is lifted
  // because Play ignores nested tweens.
  RemoveFromActive(child.index());
  c->parent = seq.index();
  c->elapsed = 0;
  c->paused = false;
  // With a delay of 0.2, a duration of 0.5 and 2 loops the item takes 1.2 seconds.
  const float span = c->delay + c->duration * static_cast<float>(c->loops);
  // Items at 0 and 0.5 with a new span of 0.3 move to 0.3 and 0.8, and the new one takes 0.
  if (prepend) {
    for (SequenceItem& item : s->items) item.start += span;
    s->items.insert(s->items.begin(), SequenceItem{0, span, child.index(), {}});
    s->duration += span;
    s->lastStart = 0;
    return;
  }
  at = std::max(SafeDuration(at), 0.f);
  s->items.push_back(SequenceItem{at, span, child.index(), {}});
  // An item placed inside the existing time line does not lengthen it: length 2 with an item from
  // 0.5 to 1.5 stays 2.
  s->duration = std::max(s->duration, at + span);
  s->lastStart = at;
}

void TweenManager::AddCallbackToSequence(TweenHandle seq, float at, std::function<void()> fn) {
  TweenData* s = Resolve(seq);
  if (!s || s->kind != TweenKind::Sequence) return;
  at = SafeDuration(at);
  s->items.push_back(SequenceItem{at, 0, kNoTween, std::move(fn)});
  s->duration = std::max(s->duration, at);
  s->lastStart = at;
}

void TweenManager::PrependIntervalToSequence(TweenHandle seq, float seconds) {
  TweenData* s = Resolve(seq);
  if (!s || s->kind != TweenKind::Sequence) return;
  seconds = SafeDuration(seconds);
  for (SequenceItem& item : s->items) item.start += seconds;
  s->duration += seconds;
}

float TweenManager::SequenceEnd(TweenHandle seq) const {
  const TweenData* s = Resolve(seq);
  return s ? s->duration : 0.f;
}

float TweenManager::SequenceLastStart(TweenHandle seq) const {
  const TweenData* s = Resolve(seq);
  return s ? s->lastStart : 0.f;
}

// ---- running ----

void TweenManager::Tick(float scaledDelta, float unscaledDelta) {
  // Holds back frees and compaction, so active_ keeps its places while this loop walks it, even
  // when a callback kills tweens.
  Reentry guard(*this);
  // Tweens made by callbacks during this pass wait for the next frame.
  const size_t count = active_.size();
  finiteAdvanced_ = 0;
  for (size_t k = 0; k < count; ++k) {
    const uint32_t index = active_[k];
    if (index == kNoTween) continue;
    const TweenData& t = slots_[index];
    if (!t.alive || t.paused || t.complete) continue;
    const float dt = t.unscaled ? unscaledDelta : scaledDelta;
    if (dt <= 0) continue;
    if (t.TotalDuration() >= 0 && t.elapsed + dt >= t.delay) ++finiteAdvanced_;
    Advance(index, dt);
  }
}

void TweenManager::Advance(uint32_t index, float dt) {
  TweenData& t = slots_[index];
  const uint32_t generation = t.generation;
  t.elapsed += dt;
  float p = t.elapsed - t.delay;
  if (p < 0) return;
  const float total = t.TotalDuration();
  if (total < 0 && t.duration > 0) {
    // Endless loops: keep the clock small so float precision never wears the motion down; an even
    // number of loops keeps the yoyo direction.
    const float period = 2 * t.duration;
    // With a duration of 0.5 the period is 1: at p = 1024.3 the clock drops by 1024 to 0.3, and
    // loop 2048 becomes loop 0, both even.
    if (p > period * 1024) {
      const float cycles = std::floor(p / period);
      t.elapsed -= cycles * period;
      p -= cycles * period;
      // Brought to the same count, 2047 becoming 1, so RenderSequence still sees that the loop
      // changed.
      if (t.seqLoop >= 0) t.seqLoop = static_cast<int>(std::fmod(static_cast<float>(t.seqLoop), 2.f));
    }
  }
  const bool done = total >= 0 && p >= total - kEndEpsilon;
  if (done) p = total;
  StartIfNeeded(t);
  Render(index, p);
  if (!Alive(index, generation)) return;
  if (!CallGuarded(index, &TweenData::onUpdate) || !Alive(index, generation)) return;
  if (done) Finish(index);
}

// Runs one of the tween's callbacks and returns false when the tween died in it, so the caller
// must stop working on the slot. An unset callback counts as success.
bool TweenManager::CallGuarded(uint32_t index, std::function<void()> TweenData::*member) {
  TweenData& t = slots_[index];
  if (!(t.*member)) return true;
  const uint32_t generation = t.generation;
  // Moved out while it runs: the callback may set a new one on its own tween.
  std::function<void()> fn = std::move(t.*member);
  // A moved-from std::function is in an unspecified state, so it is emptied explicitly; the test
  // after the call relies on that to notice a replacement.
  t.*member = nullptr;
  fn();
  if (!Alive(index, generation)) return false;
  if (!(slots_[index].*member)) slots_[index].*member = std::move(fn);
  return true;
}

void TweenManager::Finish(uint32_t index) {
  TweenData& t = slots_[index];
  const uint32_t generation = t.generation;
  // Set before the callback, so that killing with complete from inside it releases the tween
  // instead of completing it a second time.
  t.complete = true;
  if (!CallGuarded(index, &TweenData::onComplete)) return;
  // The callback may have restarted it.
  if (Alive(index, generation) && t.complete && t.autoKill) Release(index);
}

// Takes start values once per tween: started stays true through rewinds and restarts, which keeps
// the first start values and stops a relative end from being added twice. A start of 2 with a
// relative 3 ends at 5.
void TweenManager::StartIfNeeded(TweenData& t) {
  if (t.started) return;
  t.started = true;
  SceneObject* o = t.target;
  switch (t.kind) {
    case TweenKind::Move: t.from3 = o->position(); break;
    case TweenKind::LocalMove: t.from3 = o->localPosition(); break;
    case TweenKind::Scale: t.from3 = o->localScale(); break;
    case TweenKind::Rotate: t.from3 = {o->rotation(), 0, 0}; break;
    case TweenKind::LocalRotate: t.from3 = {o->localRotation(), 0, 0}; break;
    case TweenKind::ShakePosition:
      t.from3 = o->localPosition();
      t.shakeSeed = Mix(shakeSeed_ ^ Mix(++shakeCounter_));
      return;
    case TweenKind::ShakeRotation:
      t.from3 = {o->localRotation(), 0, 0};
      t.shakeSeed = Mix(shakeSeed_ ^ Mix(++shakeCounter_));
      return;
    case TweenKind::Float:
      t.fromF = t.getF ? t.getF() : 0.f;
      if (t.relative) t.toF += t.fromF;
      return;
    case TweenKind::Color:
      t.fromC = t.getC ? t.getC() : Color{};
      if (t.relative) t.toC = {t.toC.r + t.fromC.r, t.toC.g + t.fromC.g, t.toC.b + t.fromC.b, t.toC.a + t.fromC.a};
      return;
    case TweenKind::Interval:
    case TweenKind::Sequence: return;
  }
  if (t.relative) t.to3 = t.from3 + t.to3;
}

void TweenManager::Render(uint32_t index, float position) {
  TweenData& t = slots_[index];
  t.position = position;
  int loop = 0;
  // Without a duration progress stays 1, the end value. With 2 yoyo loops, loop becomes 1 and
  // progress flips to 0, so it ends where it began.
  float progress = 1;
  if (t.duration > 0) {
    const float total = t.TotalDuration();
    // At the very end the division would name one loop too many: 2 loops of 0.5 at position 1
    // would give loop 2 with progress 0, so loop 1 with progress 1 is chosen.
    if (total >= 0 && position >= total) {
      loop = std::max(t.loops, 1) - 1;
    } else {
      loop = static_cast<int>(std::floor(position / t.duration));
      progress = (position - static_cast<float>(loop) * t.duration) / t.duration;
    }
  } else if (t.loops > 1) {
    loop = t.loops - 1;
  }
  if (t.loopType == LoopType::Yoyo && (loop % 2) == 1) progress = 1 - progress;
  // Easing applies after the flip, so a yoyo loop retraces the same curve backwards; for a
  // sequence it bends the clock of the whole time line.
  const float eased = EvaluateEase(t.ease, progress, t.overshoot);
  if (t.kind == TweenKind::Sequence)
    RenderSequence(index, loop, eased * t.duration);
  else
    RenderLeaf(t, eased);
}

Vec3 TweenManager::ShakeOffset(const TweenData& t, float progress) const {
  // A path through points on alternating sides, each spread by the randomness and shrinking when it
  // fades out; the first and last points are the rest position. Points come from a hash of the
  // shake's seed, so any moment can be rendered without storing the path.
  const int segments = std::max(2, static_cast<int>(static_cast<float>(t.vibrato) * t.duration));
  // With vibrato 10, duration 0.5 and progress 0.3 there are 5 segments, f is 1.5 and the result
  // lies halfway between points 1 and 2.
  const float f = Clamp01(progress) * static_cast<float>(segments);
  const int k = std::min(static_cast<int>(f), segments - 1);
  auto point = [&](int i) -> Vec3 {
    if (i <= 0 || i >= segments) return {};
    const float fade = t.fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(segments) : 1.f;
    const uint32_t h = Mix(t.shakeSeed + static_cast<uint32_t>(i) * 0x9E3779B9u);
    // Half a turn per point switches sides; the hash then turns the point by up to the randomness
    // either way.
    const float angle = (static_cast<float>(i) * 180.f + Signed01(h) * t.randomness) * kDeg2Rad;
    return {std::cos(angle) * t.strength.x * fade, std::sin(angle) * t.strength.y * fade,
            Signed01(Mix(h)) * t.strength.z * fade};
  };
  return Vec3::Lerp(point(k), point(k + 1), f - static_cast<float>(k));
}

// Needs StartIfNeeded to have run. It blends the stored start and end rather than the object's
// present value, so the same e gives the same result whatever was rendered before.
void TweenManager::RenderLeaf(TweenData& t, float e) {
  SceneObject* o = t.target;
  switch (t.kind) {
    case TweenKind::Move: o->SetPosition(Vec3::Lerp(t.from3, t.to3, e)); break;
    case TweenKind::LocalMove: o->SetLocalPosition(Vec3::Lerp(t.from3, t.to3, e)); break;
    case TweenKind::Scale: o->SetLocalScale(Vec3::Lerp(t.from3, t.to3, e)); break;
    case TweenKind::Rotate: o->SetRotation(Lerp(t.from3.x, t.to3.x, e)); break;
    case TweenKind::LocalRotate: o->SetLocalRotation(Lerp(t.from3.x, t.to3.x, e)); break;
    case TweenKind::ShakePosition: o->SetLocalPosition(t.from3 + ShakeOffset(t, e)); break;
    case TweenKind::ShakeRotation: o->SetLocalRotation(t.from3.x + ShakeOffset(t, e).x); break;
    case TweenKind::Float:
      if (t.setF) t.setF(Lerp(t.fromF, t.toF, e));
      break;
    case TweenKind::Color:
      if (t.setC) t.setC(Color::Lerp(t.fromC, t.toC, e));
      break;
    case TweenKind::Interval:
    case TweenKind::Sequence: break;
  }
}

void TweenManager::RenderSequence(uint32_t index, int loop, float seqTime) {
  TweenData& s = slots_[index];
  const uint32_t generation = s.generation;
  // Before the first render seqTime is -1, which lets items at time 0 count as newly reached.
  if (s.seqLoop < 0 || s.seqLoop == loop) {
    Traverse(index, s.seqTime, seqTime, true);
  } else {
    // Finish the loop that was playing, then start the new one: a restart loop rewinds to the
    // start values first, a yoyo loop turns around where the last one ended.
    const bool wasBackwards = s.loopType == LoopType::Yoyo && (s.seqLoop % 2) == 1;
    // With duration 2, leaving loop 1 of a yoyo first runs back to 0, and leaving loop 0 first
    // runs on to 2. Without this step items near the turn would be missed.
    const float turn = wasBackwards ? 0.f : s.duration;
    Traverse(index, s.seqTime, turn, true);
    if (!Alive(index, generation)) return;
    if (s.loopType == LoopType::Restart) {
      // Goes back with callbacks off, then starts from -1 so that callbacks at time 0 fire again
      // in the new loop.
      Traverse(index, s.duration, 0, false);
      if (!Alive(index, generation)) return;
      Traverse(index, -1, seqTime, true);
    } else {
      Traverse(index, turn, seqTime, true);
    }
  }
  if (!Alive(index, generation)) return;
  s.seqLoop = loop;
  s.seqTime = seqTime;
}

void TweenManager::Traverse(uint32_t seqIndex, float from, float to, bool fireCallbacks) {
  const uint32_t generation = slots_[seqIndex].generation;
  // Fetched anew on each use because a callback may add items to this sequence, which can move the
  // list's storage.
  auto items = [&]() -> std::vector<SequenceItem>& { return slots_[seqIndex].items; };
  if (to >= from) {
    // Forward: in time-line order, so a later tween on the same property starts from where the
    // earlier one left it.
    for (size_t k = 0; k < items().size(); ++k) {
      SequenceItem& item = items()[k];
      if (item.child == kNoTween) {
        // Fires when start lies after from and up to and including to, so stopping exactly on a
        // callback and going on does not fire it twice.
        if (!fireCallbacks || !item.callback || item.start <= from || item.start > to) continue;
        std::function<void()> fn = std::move(item.callback);
        fn();
        if (!Alive(seqIndex, generation)) return;
        if (k < items().size() && !items()[k].callback) items()[k].callback = std::move(fn);
        continue;
      }
      // A child passed over in one long frame is still rendered at its end: start 0.2 and span
      // 0.3, going from 0.1 to 1, give a local time of 0.3. One that ended by from is skipped.
      if (item.start + item.span > from && item.start <= to)
        RenderChild(item.child, Clamp(to - item.start, 0.f, item.span));
      if (!Alive(seqIndex, generation)) return;
    }
    return;
  }
  // Backward (yoyo, rewinds): children only, latest first; callbacks fire going forward only.
  for (size_t k = items().size(); k-- > 0;) {
    if (k >= items().size()) continue;
    const SequenceItem& item = items()[k];
    // Going from 1 to 0.4, a child at 0.5 returns to its start, one from 0.2 to 0.6 gets local
    // time 0.2, and one that ended at 0.3 keeps its end value.
    if (item.child == kNoTween || item.start >= from || item.start + item.span < to) continue;
    if (!slots_[item.child].started) continue;
    RenderChild(item.child, Clamp(to - item.start, 0.f, item.span));
    if (!Alive(seqIndex, generation)) return;
  }
}

void TweenManager::RenderChild(uint32_t childIndex, float local) {
  TweenData& c = slots_[childIndex];
  const uint32_t generation = c.generation;
  float p = local - c.delay;
  // Time went back to the start or into the delay: restore the start values, and clear complete so
  // that onComplete can run on the next way through.
  if (p <= 0 && c.started) {
    RewindRender(childIndex);
    c.complete = false;
    return;
  }
  if (p < 0) return;
  const float total = c.TotalDuration();
  const bool done = p >= total - kEndEpsilon;
  if (done) p = total;
  StartIfNeeded(c);
  Render(childIndex, p);
  if (!Alive(childIndex, generation)) return;
  if (!CallGuarded(childIndex, &TweenData::onUpdate) || !Alive(childIndex, generation)) return;
  // The flag limits onComplete to one call per arrival at the end; moving off the end clears it,
  // so a later loop can report again.
  if (!done) {
    c.complete = false;
  } else if (!c.complete) {
    c.complete = true;
    CallGuarded(childIndex, &TweenData::onComplete);
  }
}

void TweenManager::RewindRender(uint32_t index) {
  TweenData& t = slots_[index];
  if (!t.started) return;
  t.position = 0;
  if (t.kind == TweenKind::Sequence) {
    // Undoes the children latest first, so with two tweens on one property the earlier one's start
    // value is what remains.
    if (t.seqTime > 0) Traverse(index, t.seqTime, 0, false);
    // Callbacks at the very start fire again when it plays next.
    t.seqTime = -1;
    t.seqLoop = -1;
    return;
  }
  RenderLeaf(t, EvaluateEase(t.ease, 0, t.overshoot));
}

// ---- control by handle ----

void TweenManager::Play(TweenHandle h, bool play) {
  if (TweenData* t = Resolve(h); t && t->parent == kNoTween) t->paused = !play;
}

void TweenManager::Restart(TweenHandle h, bool includeDelay) {
  TweenData* t = Resolve(h);
  if (!t || t->parent != kNoTween) return;
  Reentry guard(*this);
  RewindRender(h.index());
  if (!Resolve(h)) return;
  // Setting elapsed to the delay lets the next Tick move the tween at once; 0 waits the delay
  // again.
  t->elapsed = includeDelay ? 0 : t->delay;
  t->position = -1;
  t->complete = false;
  t->paused = false;
}

void TweenManager::Rewind(TweenHandle h) {
  TweenData* t = Resolve(h);
  if (!t || t->parent != kNoTween) return;
  Reentry guard(*this);
  RewindRender(h.index());
  if (!Resolve(h)) return;
  t->elapsed = 0;
  t->position = -1;
  t->complete = false;
  t->paused = true;
}

void TweenManager::Complete(TweenHandle h) {
  TweenData* t = Resolve(h);
  if (!t || t->parent != kNoTween || t->complete) return;
  Reentry guard(*this);
  float total = t->TotalDuration();
  if (total < 0) total = t->duration;  // endless loops end with their first loop
  t->elapsed = t->delay + total;
  StartIfNeeded(*t);
  Render(h.index(), total);
  if (Resolve(h)) Finish(h.index());
}

void TweenManager::Goto(TweenHandle h, float seconds, bool andPlay) {
  TweenData* t = Resolve(h);
  if (!t || t->parent != kNoTween) return;
  Reentry guard(*this);
  float total = t->TotalDuration();
  if (total < 0) total = std::numeric_limits<float>::max();
  seconds = Clamp(std::isfinite(seconds) ? seconds : 0.f, 0.f, total);
  StartIfNeeded(*t);
  // Seeking a sequence back rewinds it and plays forward from the start, so callbacks up to
  // seconds fire again; other tweens can be rendered at any position directly.
  if (t->kind == TweenKind::Sequence && seconds < t->position) RewindRender(h.index());
  if (!Resolve(h)) return;
  Render(h.index(), seconds);
  if (!Resolve(h)) return;
  // Clock and flags are set before Finish, because onComplete may restart or kill the tween and
  // its changes have to last.
  t->elapsed = t->delay + seconds;
  t->paused = !andPlay;
  t->complete = false;
  if (seconds >= total - kEndEpsilon) Finish(h.index());
}

void TweenManager::Kill(TweenHandle h, bool complete) {
  TweenData* t = Resolve(h);
  if (!t) return;
  if (t->parent != kNoTween) {
    Log().debug("tween: a tween inside a sequence is killed with its sequence");
    return;
  }
  if (complete && !t->complete) {
    Reentry guard(*this);
    Complete(h);
    // Still there when autoKill is off or onComplete restarted it.
    if (Resolve(h)) Release(h.index());
    return;
  }
  Release(h.index());
}

void TweenManager::SetTarget(TweenHandle h, SceneObject* target) {
  TweenData* t = Resolve(h);
  if (!t) return;
  const bool animatesTarget = t->kind != TweenKind::Float && t->kind != TweenKind::Color &&
                              t->kind != TweenKind::Interval && t->kind != TweenKind::Sequence;
  if (animatesTarget && !target) return;  // an object tween always needs its object
  t->target = target;
  LinkTarget(h.index(), target);
}

// ---- bulk control ----

void TweenManager::CollectRoot(uint32_t index) {
  // A nested tween stands for its outermost sequence; two hits in one sequence must not count as
  // two kills.
  TweenHandle root = HandleOf(RootOf(index));
  if (std::find(scratch_.begin(), scratch_.end(), root) == scratch_.end()) scratch_.push_back(root);
}

int TweenManager::KillCollected(bool complete) {
  int killed = 0;
  if (!complete) {
    for (TweenHandle h : scratch_)
      if (Resolve(h)) { Release(h.index()); ++killed; }
    scratch_.clear();
    return killed;
  }
  // Completing runs callbacks, and those may start another bulk kill.
  std::vector<TweenHandle> handles;
  handles.swap(scratch_);
  // Resolved again for each handle: an earlier callback may have killed a later tween, which then
  // is not counted.
  for (TweenHandle h : handles)
    if (Resolve(h)) { Kill(h, true); ++killed; }
  return killed;
}

int TweenManager::KillTweens(const SceneObject* target, bool complete) {
  if (!target) return 0;
  scratch_.clear();
  // Collects first and kills afterwards, because Release unlinks tweens and would break the list
  // during the walk.
  for (uint32_t i = byTarget_.Get(target); i != kNoTween; i = slots_[i].nextByTarget) CollectRoot(i);
  return KillCollected(complete);
}

// Searches active_, which holds no nested tweens, so an id set on a tween inside a sequence is not
// found.
int TweenManager::KillById(const std::string& id, bool complete) {
  scratch_.clear();
  for (uint32_t index : active_)
    if (index != kNoTween && slots_[index].alive && slots_[index].id == id) CollectRoot(index);
  return KillCollected(complete);
}

int TweenManager::KillAll(bool complete) {
  scratch_.clear();
  for (uint32_t index : active_)
    if (index != kNoTween && slots_[index].alive) CollectRoot(index);
  return KillCollected(complete);
}

int TweenManager::PauseById(const std::string& id) {
  int n = 0;
  for (uint32_t index : active_)
    if (index != kNoTween && slots_[index].alive && slots_[index].id == id) { slots_[index].paused = true; ++n; }
  return n;
}

int TweenManager::PlayById(const std::string& id) {
  int n = 0;
  for (uint32_t index : active_)
    if (index != kNoTween && slots_[index].alive && slots_[index].id == id) { slots_[index].paused = false; ++n; }
  return n;
}

int TweenManager::RestartById(const std::string& id) {
  scratch_.clear();
  for (uint32_t index : active_)
    if (index != kNoTween && slots_[index].alive && slots_[index].id == id) scratch_.push_back(HandleOf(index));
  // Taken out of scratch_ before restarting, since rewinding runs setters that may start another
  // bulk call.
  std::vector<TweenHandle> handles;
  handles.swap(scratch_);
  for (TweenHandle h : handles) Restart(h, true);
  return static_cast<int>(handles.size());
}

bool TweenManager::IsTweening(const SceneObject* target) const {
  return target && byTarget_.Get(target) != kNoTween;
}

// With several matches the tween created earliest wins, as active_ keeps creation order.
TweenHandle TweenManager::FindById(const std::string& id) const {
  for (uint32_t index : active_)
    if (index != kNoTween && slots_[index].alive && slots_[index].id == id) return HandleOf(index);
  return {};
}

}  // namespace engine
