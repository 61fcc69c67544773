/*
 * Stores the outline and, when shapes are asked for, places the points, wraps them in a convex
 * hull and cuts that into pieces.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ConvexOutline.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  OutlineChanged();
}

void PolygonCollider2D::AppendShapes(Vec2 scale, std::vector<ColliderShape>& out) const {
  std::vector<Vec2> scaled;
  scaled.reserve(points_.size());
  // The offset is scaled too: x 1 with offset 2 and scale 3 lands at 9.
  for (Vec2 p : points_) scaled.push_back({(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y});
  std::vector<Vec2> hull;
  ConvexOutline::Hull(scaled, hull);
  ConvexOutline::AppendPieces(hull, out);
}

}  // namespace engine
