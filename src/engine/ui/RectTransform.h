#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Size and anchoring of a UI element in canvas units, like a rect transform: anchors (0..1 of the
// parent rect, y up), a pivot (0..1 of this rect), a size delta and an anchored position. The
// object's local position is derived from them; setting the local position directly (a tween)
// moves the anchored position with it. When the parent's size changes, Relayout keeps every
// element at its anchored position relative to its anchors.
class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }

  void SetAnchors(Vec2 min, Vec2 max);
  void SetAnchor(Vec2 anchor) { SetAnchors(anchor, anchor); }
  void SetPivot(Vec2 pivot);
  void SetSizeDelta(Vec2 size);
  void SetSize(Vec2 size) { SetSizeDelta(size); }  // for elements that do not stretch
  // Stretches to the parent's rect with margins (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);

  // Common anchor presets (the pivot follows the anchor, so the edge sits on the anchor).
  void AnchorTop(float y, Vec2 size);
  void AnchorBottom(float y, Vec2 size);
  void AnchorCenter(Vec2 position, Vec2 size);

  Vec2 size() const;   // actual size of the rect
  Rect rect() const;   // in local space: origin at the pivot
  // True when the world point lies inside the rect (rotation and scale of every parent included).
  bool ContainsWorld(Vec2 world) const;

  // Recomputes the local position from the anchored position and the parent rect.
  void Apply();
  // Applies the whole subtree below obj after its size changed (top-down).
  static void Relayout(SceneObject& obj);

  void Awake() override;

 private:
  Vec2 ParentReference() const;
  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 reference_{0, 0};  // the parent point the anchored position is measured from
  bool hasReference_ = false;
};

}  // namespace engine
