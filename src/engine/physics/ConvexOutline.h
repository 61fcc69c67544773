#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"

namespace engine {

// Turns a list of points into the convex pieces Box2D accepts: the hull, counter-clockwise,
// with near-duplicate and collinear points dropped, split into fans of at most eight corners.
class ConvexOutline {
 public:
  // Points closer than this are one point; Box2D itself merges at half of it.
  static constexpr float kWeldDistance = 0.005f;
  static constexpr float kMinArea = 1e-6f;

  // The hull of points, counter-clockwise; empty when the points enclose no usable area.
  static void Hull(const std::vector<Vec2>& points, std::vector<Vec2>& hull);
  // Appends the hull as polygon pieces sharing its first corner.
  static void AppendPieces(const std::vector<Vec2>& hull, std::vector<ColliderShape>& out);
  static float Area(const std::vector<Vec2>& polygon);
};

}  // namespace engine
