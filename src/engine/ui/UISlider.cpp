/*
 * Keeps one number from 0 to 1 and lays out the fill and handle from it. A press or drag is
 * converted from screen pixels to a share of the slider's own rect and passed to SetValue, the
 * same entry that code uses, so both get the same clamping and change check. Refresh only reads
 * the value and never raises the event.
 */
#include "engine/ui/UISlider.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIHitTester.h"
#include "engine/ui/UIImage.h"

namespace engine {

UISlider* UISlider::Create(SceneObject& parent, std::string name, Vec2 size, bool withHandle) {
  Scene& scene = parent.scene();
  SceneObject* root = scene.Create(std::move(name), &parent);
  root->AddComponent<RectTransform>()->AnchorCenter({0, 0}, size);
  root->AddComponent<UIImage>()->color = Color(0.15f, 0.15f, 0.2f, 1);
  SceneObject* area = scene.Create("Fill Area", root);
  area->AddComponent<RectTransform>()->Stretch();
  SceneObject* fillObj = scene.Create("Fill", area);
  fillObj->AddComponent<RectTransform>()->Stretch();
  auto* fillImage = fillObj->AddComponent<UIImage>();
  fillImage->color = Color(1.f, 0.8f, 0.2f, 1);
  fillImage->raycastTarget = false;  // the bar behind takes the pointer
  auto* slider = root->AddComponent<UISlider>();
  slider->fill = fillImage;
  if (withHandle) {
    SceneObject* h = scene.Create("Handle", root);
    auto* rt = h->AddComponent<RectTransform>();
    rt->SetSizeDelta({size.y * 1.4f, size.y * 1.4f});
    auto* img = h->AddComponent<UIImage>();
    img->raycastTarget = false;
    slider->handle = rt;
  }
  // Runs after fill and handle are assigned, since it skips whichever is null; the new bar then
  // starts out empty.
  slider->Refresh();
  return slider;
}

void UISlider::SetValue(float v, bool notify) {
  if (std::isnan(v)) v = 0;  // bad data shows an empty bar rather than garbage
  v = Clamp01(v);
  const bool changed = v != value_;
  value_ = v;
  // Runs even when the value is unchanged, and before the listeners, so they find the bar already
  // up to date.
  Refresh();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void UISlider::Refresh() {
  const bool horizontal = direction == Direction::LeftToRight;
  if (fill) {
    if (fill->type == UIImage::Type::Filled) {
      fill->fillMethod = horizontal ? UIImage::FillMethod::Horizontal : UIImage::FillMethod::Vertical;
      fill->fillAmount = value_;
    } else if (auto* rt = fill->rectTransform()) {
      // The fill spans exactly its anchors because the size delta is zero: at 0.3, left to right,
      // they run from (0, 0) to (0.3, 1), which covers 30% of the parent's width.
      rt->SetAnchors({0, 0}, horizontal ? Vec2{value_, 1} : Vec2{1, value_});
      rt->SetSizeDelta({0, 0});
      rt->SetAnchoredPosition({0, 0});
    }
  }
  if (handle) {
    handle->SetAnchor(horizontal ? Vec2{value_, 0.5f} : Vec2{0.5f, value_});
    handle->SetAnchoredPosition({0, 0});
  }
}

void UISlider::SetFromPointer(Vec2 screen) {
  RenderSystem* rs = RenderSystem::Find();
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rs || !rt) return;
  const Vec2 local = gameObject().InverseTransformPoint(rs->camera().ScreenToWorld(screen));
  const Rect r = rt->rect();
  const bool horizontal = direction == Direction::LeftToRight;
  const float extent = horizontal ? r.width : r.height;
  if (extent <= 0) return;
  // Subtracting the rect's start makes this work for any pivot: with r.x = -100 and a width of
  // 200, local x = -50 gives 0.25. A drag beyond the bar gives a share outside 0..1, which
  // SetValue clamps.
  SetValue(horizontal ? (local.x - r.x) / extent : (local.y - r.y) / extent);
}

void UISlider::OnDisable() { UIHitTester::Forget(this); }

}  // namespace engine
