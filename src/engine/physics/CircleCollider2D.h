#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle; under a non-uniform scale the radius follows the larger axis.
class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) : radius_(radius) {}

  float radius() const { return radius_; }
  void SetRadius(float radius);

  void AppendShapes(Vec2 scale, std::vector<ColliderShape>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
