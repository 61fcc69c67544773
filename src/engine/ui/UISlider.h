#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIPointerHandler.h"
#include "engine/util/EventList.h"

namespace engine {

class RectTransform;
class UIImage;

// A value from 0 to 1 shown as a filled bar, with an optional handle riding on the fill's end.
// - The fill is an image: a Filled image shows the value as its fillAmount; any other image is
//   stretched from the bar's start to the value (its anchors follow the value).
// - The handle (optional) is anchored at the value along the bar.
// - Code sets the value with SetValue (clamped to 0..1; a value beyond the ends shows a full or an
//   empty bar). With draggable, pressing or dragging on the slider's own graphic sets the value
//   from the pointer; onValueChanged hears every change (from code too, unless notify is false).
// Create builds the usual tree: a background, "Fill Area/Fill" and, when asked, "Handle".
class UISlider : public Component, public UIPointerHandler {
 public:
  enum class Direction { LeftToRight, BottomToTop };

  UIImage* fill = nullptr;
  RectTransform* handle = nullptr;
  Direction direction = Direction::LeftToRight;
  bool draggable = false;

  static UISlider* Create(SceneObject& parent, std::string name, Vec2 size, bool withHandle = false);

  float value() const { return value_; }
  void SetValue(float v, bool notify = true);
  EventList<float> onValueChanged;

  bool AcceptsPress() const override { return draggable && isActiveAndEnabled(); }
  bool AcceptsDrag() const override { return AcceptsPress(); }
  void OnPointerDown(const PointerEventData& e) override { SetFromPointer(e.position); }
  void OnDrag(const PointerEventData& e) override { SetFromPointer(e.position); }

  void Awake() override { Refresh(); }
  void OnDisable() override;

  // Shows the current value (after fill, handle or direction were changed by hand).
  void Refresh();

 private:
  void SetFromPointer(Vec2 screen);
  float value_ = 0;
};

}  // namespace engine
