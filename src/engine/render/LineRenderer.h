#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

// A polyline through two or more points with a width and a colour from start to end. Points are
// world positions by default, or the object's local positions with useWorldSpace = false (then
// moving, turning or scaling the object moves the line). A dash pattern (dashLength, gapLength in
// the same units) draws dashes; roundDots turns each dash into a round dot of the line's width.
class LineRenderer : public Drawable {
 public:
  std::vector<Vec2> points;
  bool useWorldSpace = true;
  float startWidth = 0.05f;
  float endWidth = 0.05f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  float dashLength = 0;  // 0 = solid
  float gapLength = 0;
  bool roundDots = false;
  std::shared_ptr<Sprite> sprite;  // optional picture stretched along each segment
  BlendMode blend = BlendMode::Alpha;

  void SetPositions(std::vector<Vec2> pts) { points = std::move(pts); }
  void SetPosition(int i, Vec2 p);
  int positionCount() const { return static_cast<int>(points.size()); }

  void Draw(DrawContext& ctx) override;

 private:
  void DrawSegment(DrawContext& ctx, Vec2 a, Vec2 b, float wa, float wb, Color32 ca, Color32 cb);
  void DrawDot(DrawContext& ctx, Vec2 c, float width, Color32 color);
  std::vector<Vec2> screen_;
};

}  // namespace engine
