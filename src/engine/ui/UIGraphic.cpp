/*
 * Holds what the drawn UI elements share: membership in one global list, rect and pointer tests,
 * inherited fading and the sort key. Enabling appends a graphic to the list and disabling takes it
 * out, with allIndex_ remembering the slot so neither has to search. The hit tester walks that
 * list, filters it with HitTest and compares the keys from MakeSortKey to find the topmost.
 * CanvasGroup effects are gathered by climbing the parents at call time, so nothing is cached.
 */
#include "engine/ui/UIGraphic.h"

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRectMask.h"

namespace engine {
namespace {
std::vector<UIGraphic*>& Registry() {
  static std::vector<UIGraphic*> all;
  return all;
}
}  // namespace

const std::vector<UIGraphic*>& UIGraphic::All() { return Registry(); }

void UIGraphic::OnEnable() {
  Drawable::OnEnable();
  if (allIndex_ >= 0) return;
  allIndex_ = static_cast<int>(Registry().size());
  Registry().push_back(this);
}

void UIGraphic::OnDisable() {
  Drawable::OnDisable();
  auto& all = Registry();
  if (allIndex_ >= 0 && allIndex_ < static_cast<int>(all.size()) && all[allIndex_] == this) {
    // The last entry fills the hole and learns its new index: taking out slot 1 of 4 moves slot 3
    // to slot 1. List order is therefore not drawing order.
    all[allIndex_] = all.back();
    all[allIndex_]->allIndex_ = allIndex_;
    all.pop_back();
  }
  allIndex_ = -1;
}

UIGraphic::~UIGraphic() {
  // Named with its class because the derived parts are already gone here; without this call the
  // list would keep a dangling pointer.
  if (allIndex_ >= 0) UIGraphic::OnDisable();
}

RectTransform* UIGraphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Rect UIGraphic::localRect() const {
  if (auto* rt = rectTransform()) return rt->rect();
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Canvas* UIGraphic::canvas() const { return Canvas::Of(gameObject()); }

float UIGraphic::InheritedAlpha() const {
  float a = 1;
  for (const SceneObject* o = &gameObject(); o; o = o->parent())
    if (auto* g = o->GetComponent<CanvasGroup>()) a *= g->alpha;
  return a;
}

bool UIGraphic::IsRaycastable() const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  for (const SceneObject* o = &gameObject(); o; o = o->parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && !g->blocksRaycasts) return false;
  return true;
}

bool UIGraphic::IsInteractable() const {
  for (const SceneObject* o = &gameObject(); o; o = o->parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
  return true;
}

bool UIGraphic::HitTest(Vec2 screen, const Camera& camera) const {
  if (!IsRaycastable()) return false;
  const Vec2 world = camera.ScreenToWorld(screen);
  Vec2 local = gameObject().InverseTransformPoint(world);
  return localRect().Contains(local) && UIRectMask::VisibleThroughMasks(gameObject(), world);
}

bool UIGraphic::ScreenClip(const DrawContext& ctx, ClipRect& out) const {
  return UIRectMask::ClipFor(gameObject(), ctx, out);
}

Color32 UIGraphic::FinalColor(Color c) const {
  return Color32::From({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * InheritedAlpha()});
}

void UIGraphic::MakeSortKey(SortKey& key) const {
  // Hierarchy position from the canvas down; each level is its sibling index + 1, so a parent (whose
  // deeper levels are 0) comes before its children, and later siblings after earlier ones.
  Drawable::MakeSortKey(key);  // for the tie-breaking sequence
  std::array<uint8_t, 16> levels{};
  std::array<uint8_t, 64> reversed{};
  int depth = 0;
  const Canvas* cv = nullptr;
  for (const SceneObject* o = &gameObject(); o && o->parent(); o = o->parent()) {
    if ((cv = o->GetComponent<Canvas>())) break;
    if (depth < static_cast<int>(reversed.size())) {
      int idx = o->siblingIndex();
      // 0 is kept for levels that do not exist; sibling indexes from 254 up share 255.
      reversed[depth++] = static_cast<uint8_t>(idx >= 254 ? 255 : idx + 1);
    }
  }
  // The climb collected the levels from the element upwards; this turns them round, and levels
  // past the 16th are left out.
  for (int i = 0; i < depth && i < static_cast<int>(levels.size()); ++i) levels[i] = reversed[depth - 1 - i];
  key.path0 = key.path1 = 0;
  // The level nearest the canvas lands in the highest byte, so it weighs most: sibling indexes 2
  // then 0 give bytes 3, 1 and path0 0x0301000000000000.
  for (int i = 0; i < 8; ++i) {
    key.path0 = (key.path0 << 8) | levels[i];
    key.path1 = (key.path1 << 8) | levels[8 + i];
  }
  key.order = cv ? cv->sortingOrder : Canvas::kDefaultSortingOrder;
  key.band = 1;
  key.negZ = 0;
}

}  // namespace engine
