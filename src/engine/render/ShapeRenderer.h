#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

// A filled convex polygon or an anti-aliased circle drawn as geometry, crisp at any size, with an
// optional outline. Points and radius are in the object's local units, around its position.
class ShapeRenderer : public Drawable {
 public:
  enum class Kind { Circle, Polygon };

  Kind kind = Kind::Circle;
  float radius = 0.5f;
  std::vector<Vec2> points;  // convex, either winding
  Color color = Color::White();
  bool fill = true;
  float outlineWidth = 0;   // local units; 0 = no outline
  Color outlineColor = Color::Black();
  float edgeSoftness = 1;   // feather of every edge, in pixels

  void SetCircle(float r) { kind = Kind::Circle; radius = r; }
  void SetPolygon(std::vector<Vec2> pts) { kind = Kind::Polygon; points = std::move(pts); }
  // A regular polygon with n corners, the first one pointing up.
  void SetRegularPolygon(int corners, float circumradius, float rotationDegrees = 0);

  void Draw(DrawContext& ctx) override;

 private:
  std::vector<Vec2> screen_;
};

}  // namespace engine
