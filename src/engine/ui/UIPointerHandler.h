#pragma once
#include "engine/core/Math.h"

namespace engine {

// Where the pointer is for a UI element, in screen pixels (origin top-left, y down).
struct PointerEventData {
  Vec2 position;       // now
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // since the previous event of this press
};

// What a UI component implements to hear the pointer from the hit tester (UIHitTester). Mix it into
// a Component; the hit tester finds it on the raycast graphic's object or above it.
// - Presses: the first handler on the way up that accepts presses takes the press, and hears the
//   release with whether the pointer is still over it.
// - Drags: the first handler on the way up that accepts drags gets the drag once the pointer has
//   moved kDragThresholdPixels from the press (at once when it also holds the press). A press held
//   by another handler (a button inside a scroll view) is cancelled then, so a drag never clicks.
// - Wheel: offered to each handler on the way up until one uses it.
// A handler going away calls UIHitTester::Forget(this) (from OnDisable).
class UIPointerHandler {
 public:
  static constexpr float kDragThresholdPixels = 10;

  virtual ~UIPointerHandler() = default;

  virtual bool AcceptsPress() const { return false; }
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&, bool inside) {}
  virtual void OnPointerCancel() {}

  virtual bool AcceptsDrag() const { return false; }
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}

  // wheel is in notches (y > 0 away from the user); true when the handler used it.
  virtual bool OnScroll(Vec2 wheel) { return false; }
};

}  // namespace engine
