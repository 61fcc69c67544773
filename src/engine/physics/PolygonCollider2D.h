#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A convex outline. The collision shape is the convex hull of the points, so a concave outline
// collides like its hull; outlines with more than eight corners are split into several convex
// pieces. Points closer than the physics tolerance are merged.
class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D() = default;
  explicit PolygonCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

  void AppendShapes(Vec2 scale, std::vector<ColliderShape>& out) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace engine
