#pragma once
#include <functional>
#include <string>

#include "engine/tween/Tween.h"

namespace engine {

// A tween made of other tweens laid out on one time line. Appending takes the tween over: it no
// longer runs on its own and it starts (takes its start values) only when the sequence reaches it,
// so "scale to 1.3, then scale to 1" works as written. A sequence is killed with the target of any
// tween inside it. Sequences default to linear easing.
//   auto seq = Tweens::Sequence();
//   seq.Append(Tweens::DOScale(obj, {1.3f, 1.3f, 1}, 0.2f))
//      .AppendInterval(0.5f)
//      .Append(Tweens::DOMove(obj, target, 0.8f))
//      .AppendCallback([] { ... });
class Sequence : public TweenHandle {
 public:
  Sequence() = default;
  explicit Sequence(TweenHandle h) : TweenHandle(h) {}

  Sequence& Append(TweenHandle tween);                 // after everything so far
  Sequence& Join(TweenHandle tween);                   // at the start of the last appended item
  Sequence& Insert(float atSeconds, TweenHandle tween);
  Sequence& Prepend(TweenHandle tween);                // before everything, shifting it later
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& JoinCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

  // The handle's options, returning the sequence so chains keep their type.
  Sequence& SetEase(Ease ease, float overshoot = kDefaultOvershoot) { TweenHandle::SetEase(ease, overshoot); return *this; }
  Sequence& SetDelay(float seconds) { TweenHandle::SetDelay(seconds); return *this; }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { TweenHandle::SetLoops(loops, type); return *this; }
  Sequence& SetUpdate(bool unscaledTime) { TweenHandle::SetUpdate(unscaledTime); return *this; }
  Sequence& SetAutoKill(bool autoKill) { TweenHandle::SetAutoKill(autoKill); return *this; }
  Sequence& SetId(std::string id) { TweenHandle::SetId(std::move(id)); return *this; }
  Sequence& SetTarget(SceneObject* target) { TweenHandle::SetTarget(target); return *this; }
  Sequence& OnComplete(std::function<void()> fn) { TweenHandle::OnComplete(std::move(fn)); return *this; }
  Sequence& OnUpdate(std::function<void()> fn) { TweenHandle::OnUpdate(std::move(fn)); return *this; }
};

}  // namespace engine
