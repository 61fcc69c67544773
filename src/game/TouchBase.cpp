#include "game/TouchBase.h"

#include "engine/input/Input.h"

void TouchBase::ActiveOnTouched(int index, TouchBaseType type, engine::Vec3 point) {
  if (onTouched) onTouched(index, type, point);
}

void TouchBase::ActiveOnLongTap(TouchBaseType type, engine::Vec3 point) {
  if (onLongTap) onLongTap(type, point);
}

void TouchBase::ActiveOnGesture(TouchBaseType type, ArrowType arrow, engine::Vec3 point) {
  if (onGesture) onGesture(type, arrow, point);
}

void TouchBase::InvokeUpdate(float timDelta) {
  engine::Input* input = engine::Input::Current();
  if (!input) return;

  if (input->touchCount() > 0) {
    // Only the first touch counts; the mouse stands in for it on the desktop.
    const engine::Touch& t = input->GetTouch(0);
    if (input->IsPointerOverUI(t.position)) return;
    engine::Vec3 at{t.position.x, t.position.y, 0};
    switch (t.phase) {
      case engine::TouchPhase::Began:
        touchStarted = true;
        lastTouchType = TouchBaseType::TouchBegan;
        TouchEvent(TouchBaseType::TouchBegan, at);
        break;
      case engine::TouchPhase::Moved:
        if (!touchStarted) return;
        lastTouchType = TouchBaseType::TouchMove;
        TouchEvent(TouchBaseType::TouchMove, at);
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        if (!touchStarted) return;
        touchStarted = false;
        lastTouchType = TouchBaseType::TouchFinished;
        TouchEvent(TouchBaseType::TouchFinished, at);
        break;
      case engine::TouchPhase::Stationary:
        break;
    }
    return;
  }

  // No touch this frame: a finger lifted without an end event (focus lost) still ends the aim,
  // so the launcher never waits for a release that cannot come.
  if (touchStarted) {
    engine::Vec2 m = input->mousePosition();
    touchStarted = false;
    lastTouchType = TouchBaseType::TouchFinished;
    TouchEvent(TouchBaseType::TouchFinished, {m.x, m.y, 0});
  }
}
