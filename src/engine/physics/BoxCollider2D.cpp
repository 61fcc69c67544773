/*
 * Turns a size and offset into one four-cornered polygon for the given scale. SetSize accepts
 * zero, but AppendShapes then adds nothing.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/ConvexOutline.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0.f || size.y < 0.f) {
    Log().warn("BoxCollider2D: size ({}, {}) ignored", size.x, size.y);
    return;
  }
  size_ = size;
  OutlineChanged();
}

void BoxCollider2D::AppendShapes(Vec2 scale, std::vector<ColliderShape>& out) const {
  // The absolute value keeps a mirrored scale from reversing the counter-clockwise corners: size 2
  // at scale -3 gives a half width of 3.
  float hx = std::fabs(size_.x * scale.x) * 0.5f;
  float hy = std::fabs(size_.y * scale.y) * 0.5f;
  Vec2 c{offset().x * scale.x, offset().y * scale.y};
  // Negating >= also rejects NaN.
  if (!(hx >= ConvexOutline::kWeldDistance && hy >= ConvexOutline::kWeldDistance) || !std::isfinite(hx) ||
      !std::isfinite(hy) || !std::isfinite(c.x) || !std::isfinite(c.y))
    return;
  ColliderShape s;
  s.kind = ColliderShape::Kind::Polygon;
  s.vertices[0] = c + Vec2{-hx, -hy};
  s.vertices[1] = c + Vec2{hx, -hy};
  s.vertices[2] = c + Vec2{hx, hy};
  s.vertices[3] = c + Vec2{-hx, hy};
  s.count = 4;
  out.push_back(s);
}

}  // namespace engine
