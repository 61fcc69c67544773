/*
 * Turns rects in the object tree into pixel clips for drawing and into yes-or-no answers for
 * pointer hits. Both static functions climb from the given object to the root and skip disabled
 * masks: ClipFor narrows a running overlap in target pixels, while VisibleThroughMasks tests the
 * world point against one mask after another until one rejects it.
 */
#include "engine/ui/UIRectMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ClipRect UIRectMask::ScreenRect(const DrawContext& ctx) const {
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return {};
  const Rect r = rt->rect();
  const Affine2D m = ctx.LocalToScreen(gameObject());
  const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                           m.Apply({r.x + r.width, r.y + r.height})};
  // All four corners count, because a rotated rect can have its extremes at any of them.
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  // Within a hair of a pixel edge counts as on it, so a rect on whole pixels clips exactly there.
  const int ix0 = static_cast<int>(std::floor(x0 + 0.01f)), iy0 = static_cast<int>(std::floor(y0 + 0.01f));
  // A right edge at 50.005 gives 50 rather than 51, while one at 50.3 still gives 51.
  const int ix1 = static_cast<int>(std::ceil(x1 - 0.01f)), iy1 = static_cast<int>(std::ceil(y1 - 0.01f));
  return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

bool UIRectMask::ContainsWorld(Vec2 world) const {
  auto* rt = gameObject().GetComponent<RectTransform>();
  return !rt || rt->ContainsWorld(world);
}

// out is written only when a mask applies, so it must not be read after false.
bool UIRectMask::ClipFor(const SceneObject& obj, const DrawContext& ctx, ClipRect& out) {
  bool any = false;
  for (const SceneObject* o = &obj; o; o = o->parent()) {
    auto* mask = o->GetComponent<UIRectMask>();
    if (!mask || !mask->enabled()) continue;
    const ClipRect r = mask->ScreenRect(ctx);
    if (!any) {
      out = r;
      any = true;
      continue;
    }
    const int x0 = std::max(out.x, r.x), y0 = std::max(out.y, r.y);
    const int x1 = std::min(out.x + out.width, r.x + r.width), y1 = std::min(out.y + out.height, r.y + r.height);
    // Masks that do not overlap leave size 0, and masks further up cannot widen it again: 0..100
    // with 150..200 gives x0 = 150 and a width of max(0, 100 - 150) = 0.
    out = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  return any;
}

bool UIRectMask::VisibleThroughMasks(const SceneObject& obj, Vec2 world) {
  for (const SceneObject* o = &obj; o; o = o->parent())
    if (auto* mask = o->GetComponent<UIRectMask>(); mask && mask->enabled() && !mask->ContainsWorld(world)) return false;
  return true;
}

}  // namespace engine
