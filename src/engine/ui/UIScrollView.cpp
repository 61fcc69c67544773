/*
 * Scrolls by rewriting the content's anchored position, which is the one place the offset is kept.
 * Drag, wheel, glide and calls from code go through MoveTo, which clamps the offset, moves the
 * content and works out the visible item range again. A drag adds up its movement until LateUpdate
 * turns it into a speed, and Glide spends that speed once the drag is over. LateUpdate then clamps
 * once more and raises onValueChanged if the offset differs from the last one reported;
 * SetContentOffset raises it at once.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIHitTester.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRectMask.h"

namespace engine {
namespace {
constexpr float kStopSpeed = 1;  // canvas units per second: slower than this a glide ends
}

UIScrollView* UIScrollView::Create(SceneObject& parent, std::string name, Vec2 size, bool verticalList) {
  Scene& scene = parent.scene();
  SceneObject* root = scene.Create(std::move(name), &parent);
  root->AddComponent<RectTransform>()->AnchorCenter({0, 0}, size);
  SceneObject* view = scene.Create("Viewport", root);
  auto* viewRt = view->AddComponent<RectTransform>();
  viewRt->Stretch();
  view->AddComponent<UIRectMask>();
  view->AddComponent<UIImage>()->color = Color(0, 0, 0, 0);
  SceneObject* contentObj = scene.Create("Content", view);
  auto* contentRt = contentObj->AddComponent<RectTransform>();
  auto* sv = root->AddComponent<UIScrollView>();
  sv->vertical = verticalList;
  sv->horizontal = !verticalList;
  sv->viewport = viewRt;
  sv->content = contentRt;
  // Comes last: without content it would return at once, and it picks the anchors from the two
  // axis flags.
  sv->SetContentSize(size);
  return sv;
}

RectTransform* UIScrollView::View() const { return viewport ? viewport : gameObject().GetComponent<RectTransform>(); }

Vec2 UIScrollView::viewSize() const {
  RectTransform* v = View();
  return v ? v->size() : Vec2{};
}

Vec2 UIScrollView::contentSize() const { return content ? content->size() : Vec2{}; }

void UIScrollView::SetContentSize(Vec2 size) {
  if (!content) return;
  // Read before the anchors and pivot change and put back by MoveTo at the end, so a list that
  // grows keeps its place and one that shrinks is pulled back to its new end.
  const Vec2 offset = contentOffset();
  // Anchored at the top-left corner of the view; the axis that does not scroll stretches with it.
  if (vertical && !horizontal) {
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, std::max(0.f, size.y)});
  } else if (horizontal && !vertical) {
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({std::max(0.f, size.x), 0});
  } else {
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({std::max(0.f, size.x), std::max(0.f, size.y)});
  }
  MoveTo(offset);
}

Vec2 UIScrollView::maxOffset() const {
  const Vec2 c = contentSize(), v = viewSize();
  return {horizontal ? std::max(0.f, c.x - v.x) : 0, vertical ? std::max(0.f, c.y - v.y) : 0};
}

Vec2 UIScrollView::contentOffset() const {
  if (!content) return {};
  const Vec2 p = content->anchoredPosition();
  // Canvas y points up and the offset counts downwards, so content raised by 300 has offset y =
  // 300. On x the content moves left as the offset grows, hence the minus.
  return {-p.x, p.y};
}

Vec2 UIScrollView::Clamped(Vec2 o) const {
  const Vec2 m = maxOffset();
  // NaN would pass through the comparisons of a clamp, so it becomes the start of the axis first.
  if (std::isnan(o.x)) o.x = 0;
  if (std::isnan(o.y)) o.y = 0;
  return {Clamp(o.x, 0, m.x), Clamp(o.y, 0, m.y)};
}

void UIScrollView::MoveTo(Vec2 offset) {
  if (!content) return;
  const Vec2 o = Clamped(offset);
  if (o != contentOffset()) content->SetAnchoredPosition({-o.x, o.y});
  UpdateVisibleRange();
}

void UIScrollView::SetContentOffset(Vec2 offset) {
  StopMovement();
  MoveTo(offset);
  Notify();
}

Vec2 UIScrollView::normalizedPosition() const {
  const Vec2 m = maxOffset(), o = contentOffset();
  // With a maximum of 600, an offset y of 150 gives 1 - 0.25 = 0.75. An axis with nothing to
  // scroll reports its start, 0 for x and 1 for y, which also avoids dividing by zero.
  return {m.x > 0 ? o.x / m.x : 0, m.y > 0 ? 1 - o.y / m.y : 1};
}

void UIScrollView::SetNormalizedPosition(Vec2 p) {
  const Vec2 m = maxOffset();
  SetContentOffset({Clamp01(p.x) * m.x, (1 - Clamp01(p.y)) * m.y});
}

void UIScrollView::Notify() {
  const Vec2 o = contentOffset();
  if (o == notified_) return;
  // Stored before the listeners run, so one that sets the same offset again does not raise the
  // event a second time.
  notified_ = o;
  onValueChanged.Invoke(normalizedPosition());
}

void UIScrollView::SetUniformItems(float itemExtent, int count) {
  itemExtent_ = itemExtent > 0 ? itemExtent : 0;
  itemCount_ = std::max(0, count);
  UpdateVisibleRange();
}

void UIScrollView::UpdateVisibleRange() {
  int first = -1, last = -1;
  if (itemExtent_ > 0 && itemCount_ > 0) {
    const bool alongY = vertical || !horizontal;
    const float offset = alongY ? contentOffset().y : contentOffset().x;
    const float view = alongY ? viewSize().y : viewSize().x;
    // With items of 50 in a view of 200, offset 75 gives first = floor(1.5) = 1 and last =
    // ceil(5.5) - 1 = 5. At offset 100 the range is 2 to 5.
    first = std::clamp(static_cast<int>(std::floor(offset / itemExtent_)), 0, itemCount_ - 1);
    // An item whose top sits exactly on the view's bottom edge is not in view.
    last = std::clamp(static_cast<int>(std::ceil((offset + view) / itemExtent_)) - 1, first, itemCount_ - 1);
  }
  if (first == first_ && last == last_) return;
  first_ = first;
  last_ = last;
  onVisibleRangeChanged.Invoke(first_, last_);
}

Vec2 UIScrollView::ViewLocal(Vec2 screen) const {
  RenderSystem* rs = RenderSystem::Find();
  RectTransform* v = View();
  if (!rs || !v) return {};
  return v->gameObject().InverseTransformPoint(rs->camera().ScreenToWorld(screen));
}

void UIScrollView::OnBeginDrag(const PointerEventData&) {
  dragging_ = true;
  velocity_ = {};
  dragMoved_ = {};
}

void UIScrollView::OnDrag(const PointerEventData& e) {
  if (!dragging_) return;
  // Both points are converted and then subtracted, so the view's origin cancels out and the pixel
  // delta ends up in the view's own units.
  const Vec2 d = ViewLocal(e.position) - ViewLocal(e.position - e.delta);
  const Vec2 before = contentOffset();
  // The content follows the finger: pulling up shows what lies further down.
  MoveTo(before + Vec2{horizontal ? -d.x : 0, vertical ? d.y : 0});
  // Counts what the content really moved after clamping, so pulling against an end builds up no
  // speed for the glide.
  dragMoved_ += contentOffset() - before;
}

void UIScrollView::OnEndDrag(const PointerEventData&) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

bool UIScrollView::OnScroll(Vec2 wheel) {
  if (!content) return false;
  Vec2 step{};
  if (vertical) step.y = -wheel.y * scrollSensitivity;
  // A list that scrolls only sideways also takes the ordinary wheel when there is no sideways
  // wheel movement. When both axes scroll, each wheel axis keeps to its own direction.
  if (horizontal) step.x = (vertical ? wheel.x : (wheel.x != 0 ? wheel.x : -wheel.y)) * scrollSensitivity;
  StopMovement();
  MoveTo(contentOffset() + step);
  return true;
}

void UIScrollView::Glide(float dt) {
  if (velocity_ == Vec2{}) return;
  // Raising the rate to dt makes the slowdown independent of the frame rate: two steps of 0.5 s
  // leave the same share as one of 1 s.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  if (velocity_.Magnitude() < kStopSpeed) {
    velocity_ = {};
    return;
  }
  const Vec2 target = contentOffset() + velocity_ * dt;
  MoveTo(target);
  // A hard end stops the glide along that axis.
  const Vec2 now = contentOffset();
  // MoveTo changes the target only by clamping it, so a difference means that this axis hit an
  // end; the other axis glides on.
  if (now.x != target.x) velocity_.x = 0;
  if (now.y != target.y) velocity_.y = 0;
}

void UIScrollView::Awake() {
  if (content) MoveTo(contentOffset());
}

void UIScrollView::OnDisable() {
  dragging_ = false;
  // Dropping the speed here keeps an old glide from resuming when the view is enabled again.
  velocity_ = {};
  UIHitTester::Forget(this);
}

void UIScrollView::LateUpdate() {
  const float dt = Engine::Current().time().unscaledDeltaTime();
  if (dragging_) {
    // The speed of the last moments of a drag carries into the glide.
    if (dt > 0) velocity_ = velocity_ + (dragMoved_ * (1 / dt) - velocity_) * std::min(1.f, dt * 10);
    dragMoved_ = {};
  } else if (inertia && dt > 0) {
    Glide(dt);
  }
  MoveTo(contentOffset());  // the content may have shrunk, or been moved by hand
  Notify();
}

}  // namespace engine
