/*
 * Turns anchors, pivot, size delta and anchored position into an object's local position. Sizes
 * are computed on demand up the parent chain, while the parent point used for placement is cached
 * in reference_. The single-property setters read the anchored position, change their field, write
 * the position back against the new reference and relayout the subtree, so an element keeps its
 * offset.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"

namespace engine {
namespace {
RectTransform* ParentRect(const SceneObject& obj) {
  return obj.parent() ? obj.parent()->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

void RectTransform::Awake() {
  reference_ = ParentReference();
  hasReference_ = true;
}

Vec2 RectTransform::ParentReference() const {
  RectTransform* pr = ParentRect(gameObject());
  if (!pr) return {0, 0};
  Rect r = pr->rect();
  // The anchor point in the parent's local space: in a centred 720 x 1280 parent, anchor (0.5, 1)
  // gives (0, 640). With split anchors the pivot picks the point between them.
  return {r.x + Lerp(anchorMin_.x, anchorMax_.x, pivot_.x) * r.width,
          r.y + Lerp(anchorMin_.y, anchorMax_.y, pivot_.y) * r.height};
}

Vec2 RectTransform::size() const {
  RectTransform* pr = ParentRect(gameObject());
  if (!pr) return sizeDelta_;
  Vec2 ps = pr->size();
  return {(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchoredPosition() const {
  // The cached reference is the one the position was last written against, so the offset survives
  // a parent resize. For a top anchor with reference y 640 and local y 620 it is -20; when the
  // parent grows to 1600, Apply moves the element to 800 - 20 = 780.
  Vec2 ref = hasReference_ ? reference_ : ParentReference();
  return gameObject().localPosition().xy() - ref;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  reference_ = ParentReference();
  hasReference_ = true;
  float z = gameObject().localPosition().z;
  gameObject().SetLocalPosition({reference_ + p, z});
}

void RectTransform::Apply() { SetAnchoredPosition(anchoredPosition()); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // Read before the anchors change: with no cached reference it would be computed from the new
  // ones.
  Vec2 a = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  SetAnchoredPosition(a);
  Relayout(gameObject());  // stretched anchors change the size
}

void RectTransform::SetPivot(Vec2 pivot) {
  Vec2 a = anchoredPosition();
  pivot_ = pivot;
  SetAnchoredPosition(a);
  Relayout(gameObject());  // the rect moved around the object's origin: the children follow it
}

void RectTransform::SetSizeDelta(Vec2 s) {
  Vec2 a = anchoredPosition();
  sizeDelta_ = s;
  SetAnchoredPosition(a);
  Relayout(gameObject());
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  pivot_ = {0.5f, 0.5f};
  // Margins of 16 left and 60 right give a width delta of -76 and a centre shift of (16 - 60) / 2
  // = -22.
  sizeDelta_ = {-(left + right), -(bottom + top)};
  SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
  Relayout(gameObject());
}

void RectTransform::AnchorTop(float y, Vec2 s) {
  anchorMin_ = anchorMax_ = {0.5f, 1};
  pivot_ = {0.5f, 1};
  sizeDelta_ = s;
  SetAnchoredPosition({0, y});
  Relayout(gameObject());
}

void RectTransform::AnchorBottom(float y, Vec2 s) {
  anchorMin_ = anchorMax_ = {0.5f, 0};
  pivot_ = {0.5f, 0};
  sizeDelta_ = s;
  SetAnchoredPosition({0, y});
  Relayout(gameObject());
}

void RectTransform::AnchorCenter(Vec2 position, Vec2 s) {
  anchorMin_ = anchorMax_ = {0.5f, 0.5f};
  pivot_ = {0.5f, 0.5f};
  sizeDelta_ = s;
  SetAnchoredPosition(position);
  Relayout(gameObject());
}

bool RectTransform::ContainsWorld(Vec2 world) const {
  return rect().Contains(gameObject().InverseTransformPoint(world));
}

// Apply moves one element without a relayout of its own, so this recursion is the single walk over
// the subtree. It also passes through children that have no RectTransform.
void RectTransform::Relayout(SceneObject& obj) {
  for (SceneObject* child : obj.children()) {
    if (auto* rt = child->GetComponent<RectTransform>()) rt->Apply();
    Relayout(*child);
  }
}

}  // namespace engine
