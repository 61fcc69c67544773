/*
 * Turns each chained call into a time on the sequence's line and hands it to the TweenManager;
 * nothing is stored here. Without a manager a call does nothing but still returns the sequence, so
 * a chain can go on.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace engine {

Sequence& Sequence::Append(TweenHandle tween) {
  if (manager()) manager()->AddToSequence(*this, manager()->SequenceEnd(*this), tween, false);
  return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
  if (manager()) manager()->AddToSequence(*this, manager()->SequenceLastStart(*this), tween, false);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, TweenHandle tween) {
  if (manager()) manager()->AddToSequence(*this, atSeconds, tween, false);
  return *this;
}

// The final true sets this apart from an Insert at 0: the items already there move later.
Sequence& Sequence::Prepend(TweenHandle tween) {
  if (manager()) manager()->AddToSequence(*this, 0, tween, true);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Interval is evaluated before AddToSequence can look at the sequence, so a dead sequence has to
  // be caught first, or an interval would be made for nothing.
  if (IsActive()) manager()->AddToSequence(*this, manager()->SequenceEnd(*this), manager()->Interval(seconds), false);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (manager()) manager()->PrependIntervalToSequence(*this, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (manager()) manager()->AddCallbackToSequence(*this, manager()->SequenceEnd(*this), std::move(fn));
  return *this;
}

Sequence& Sequence::JoinCallback(std::function<void()> fn) {
  if (manager()) manager()->AddCallbackToSequence(*this, manager()->SequenceLastStart(*this), std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (manager()) manager()->AddCallbackToSequence(*this, atSeconds, std::move(fn));
  return *this;
}

}  // namespace engine
