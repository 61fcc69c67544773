#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// An axis-aligned box in the object's frame (it turns with the object).
class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size) : size_(size) {}

  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

  void AppendShapes(Vec2 scale, std::vector<ColliderShape>& out) const override;

 private:
  Vec2 size_{1.f, 1.f};
};

}  // namespace engine
