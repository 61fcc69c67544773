/*
 * Turns a radius and offset into one circle shape, or none when the scaled result is zero or not
 * finite.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius < 0.f) {
    Log().warn("CircleCollider2D: radius {} ignored", radius);
    return;
  }
  radius_ = radius;
  OutlineChanged();
}

void CircleCollider2D::AppendShapes(Vec2 scale, std::vector<ColliderShape>& out) const {
  // Radius 0.5 under scale (2, -3) gives 1.5.
  float r = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
  Vec2 c{offset().x * scale.x, offset().y * scale.y};
  // Written as !(r > 0) so that NaN is refused too.
  if (!(r > 0.f) || !std::isfinite(r) || !std::isfinite(c.x) || !std::isfinite(c.y)) return;
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = c;
  s.radius = r;
  out.push_back(s);
}

}  // namespace engine
