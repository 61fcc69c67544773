#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Turns the first touch (or the left mouse button) into begin, move and end events for the
// controller. Polled once per frame by the controller, never on its own.
class TouchBase : public engine::Component {
 public:
  enum class TouchBaseType : int { None = 0, TouchBegan = 1, TouchMove = 2, TouchFinished = 3 };
  enum class ArrowType : int { Null = 0, Up = 1, Right = 2, Down = 3, Left = 4 };

  using OnTouched = std::function<void(int index, TouchBaseType touchType, engine::Vec3 touchPos)>;
  using OnLongTap = std::function<void(TouchBaseType touchType, engine::Vec3 touchPos)>;
  using OnGesture = std::function<void(TouchBaseType touchType, ArrowType arrowType, engine::Vec3 touchPos)>;

  engine::SceneObject* touchPoint = nullptr;
  OnTouched onTouched;
  OnLongTap onLongTap;
  OnGesture onGesture;
  bool touchStarted = false;
  bool isTouchStarted = false;
  TouchBaseType lastTouchType = TouchBaseType::None;

  void RegistTouchFunc(OnTouched fn) { onTouched = std::move(fn); }
  void RegistLongTapFunc(OnLongTap fn) { onLongTap = std::move(fn); }
  void RegistArrowTapFunc(OnGesture fn) { onGesture = std::move(fn); }

  void ActiveOnTouched(int index, TouchBaseType type, engine::Vec3 point);
  void ActiveOnLongTap(TouchBaseType type, engine::Vec3 point);
  void ActiveOnGesture(TouchBaseType type, ArrowType arrow, engine::Vec3 point);
  void TouchEvent(TouchBaseType type, engine::Vec3 point) { ActiveOnTouched(0, type, point); }

  // Polls the input once; positions sent are screen pixels with z = 0.
  void InvokeUpdate(float timDelta);
};
