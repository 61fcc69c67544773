#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIPointerHandler.h"
#include "engine/util/EventList.h"

namespace engine {

class RectTransform;

// A viewport onto a larger content rect, moved by dragging (mouse or finger), by the mouse wheel
// and, after a flick, by inertia that slows down in real time (it also glides while the game is
// paused). The ends are hard: the content never leaves the viewport's edges and stops dead there.
// - Create builds root -> "Viewport" (clips to its rect, UIRectMask; a clear image catches drags in
//   the gaps between items) -> "Content". Items go under content(); a press on an item's button
//   clicks it, a drag past the threshold scrolls instead and cancels the press.
// - The offset is how far the content has moved from its start: x to the right, y downwards (a
//   vertical list scrolled by 300 shows the items 300 units below its top). It is read from the
//   content's anchored position, so moving the content directly works too.
// - normalizedPosition follows the usual convention: y is 1 at the top and 0 at the bottom; x is 0
//   at the left. onValueChanged hears it whenever the content moved (once per frame at most for
//   drags and inertia; at once for code).
// - Recycling: with SetUniformItems(extent, count) the view tracks which entries are in view and
//   raises onVisibleRangeChanged(first, last) when that range changes, so a list can refill a fixed
//   set of item views instead of making new ones. (-1, -1) means none.
class UIScrollView : public Component, public UIPointerHandler {
 public:
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // null: this object's rect
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the glide speed left after one second
  float scrollSensitivity = 60;     // canvas units per wheel notch

  static UIScrollView* Create(SceneObject& parent, std::string name, Vec2 size, bool vertical = true);

  // The content's length along each axis; the cross axis follows the viewport.
  void SetContentSize(Vec2 size);
  Vec2 viewSize() const;
  Vec2 contentSize() const;
  Vec2 maxOffset() const;

  Vec2 contentOffset() const;
  void SetContentOffset(Vec2 offset);  // clamped to the ends; stops a glide
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  Vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  EventList<Vec2> onValueChanged;

  void SetUniformItems(float itemExtent, int count);
  int firstVisible() const { return first_; }
  int lastVisible() const { return last_; }
  EventList<int, int> onVisibleRangeChanged;

  bool AcceptsDrag() const override { return isActiveAndEnabled() && content; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  bool OnScroll(Vec2 wheel) override;

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  Vec2 Clamped(Vec2 offset) const;
  void MoveTo(Vec2 offset);  // clamped, shown, the range checked
  void Glide(float dt);
  void Notify();
  void UpdateVisibleRange();
  Vec2 ViewLocal(Vec2 screen) const;

  Vec2 velocity_{};
  Vec2 dragMoved_{};  // offset change by the drag since the last LateUpdate
  bool dragging_ = false;
  Vec2 notified_{-1e30f, -1e30f};
  float itemExtent_ = 0;
  int itemCount_ = 0;
  int first_ = -1, last_ = -1;
};

}  // namespace engine
