/*
 * Turns a circle or convex polygon into screen points and hands them to the DrawContext as a fill,
 * an outline or both. Draw rebuilds the points on each call, reusing screen_ to spare allocations.
 */
#include "engine/render/ShapeRenderer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawContext.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;
}

void ShapeRenderer::SetRegularPolygon(int corners, float circumradius, float rotationDegrees) {
  kind = Kind::Polygon;
  points.clear();
  if (corners < 3) corners = 3;
  for (int i = 0; i < corners; ++i) {
    // Starting at 90 degrees puts the first corner at the top; four corners without rotation land
    // at 90, 180, 270 and 360 degrees.
    float a = (90.f + rotationDegrees) * kDeg2Rad + 2 * kPi * i / corners;
    points.push_back({std::cos(a) * circumradius, std::sin(a) * circumradius});
  }
}

void ShapeRenderer::Draw(DrawContext& ctx) {
  Affine2D m = ctx.LocalToScreen(gameObject());
  // The root of the determinant averages uneven scaling: 2 by 8 gives 4, so an outline of 0.5
  // units becomes 2 pixels.
  float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));  // pixels per local unit
  screen_.clear();
  if (kind == Kind::Circle) {
    // Made in local space and transformed, so a squashed or rotated circle stays right.
    float rx = std::hypot(m.a, m.b) * radius, ry = std::hypot(m.c, m.d) * radius;
    int n = DrawContext::CircleSegments(std::max(rx, ry));
    for (int i = 0; i < n; ++i) {
      float a = 2 * kPi * i / n;
      screen_.push_back(m.Apply({std::cos(a) * radius, std::sin(a) * radius}));
    }
  } else {
    for (Vec2 p : points) screen_.push_back(m.Apply(p));
  }
  if (screen_.size() < 3) return;
  int n = static_cast<int>(screen_.size());
  if (fill && color.a > 0) ctx.ConvexPolygon(screen_.data(), n, Color32::From(color), edgeSoftness);
  if (outlineWidth > 0 && outlineColor.a > 0)
    ctx.PolygonOutline(screen_.data(), n, outlineWidth * scale, Color32::From(outlineColor));
}

}  // namespace engine
