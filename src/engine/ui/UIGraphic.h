#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color32.h"
#include "engine/render/Drawable.h"

namespace engine {

class Canvas;
class Camera;
class RectTransform;

// Base of the drawn UI elements. The element's rect comes from a RectTransform on the same object
// (or, without one, size around the object's position, centred). It draws at its canvas's sorting
// order in hierarchy order, faded by CanvasGroups above it.
class UIGraphic : public Drawable {
 public:
  Color color = Color::White();
  Color tint = Color::White();  // set by a button's press and disabled states, on top of color
  bool raycastTarget = true;
  Vec2 size{100, 100};  // used only without a RectTransform

  RectTransform* rectTransform() const;
  Rect localRect() const;
  Canvas* canvas() const;
  // True when the screen point is over the rect, inside every UIRectMask above, and the element
  // takes the pointer.
  bool HitTest(Vec2 screen, const Camera& camera) const;
  bool IsRaycastable() const;  // raycastTarget, active, and no CanvasGroup above blocks it
  bool IsInteractable() const;  // no CanvasGroup above says otherwise
  float InheritedAlpha() const;

  void MakeSortKey(SortKey& key) const override;
  bool ScreenClip(const DrawContext& ctx, ClipRect& out) const override;
  void OnEnable() override;
  void OnDisable() override;
  ~UIGraphic() override;

  // Every enabled UI graphic, for the hit tester.
  static const std::vector<UIGraphic*>& All();

 protected:
  Color32 FinalColor(Color c) const;

 private:
  int allIndex_ = -1;
};

}  // namespace engine
