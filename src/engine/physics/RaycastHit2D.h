#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

// One collider crossed by a ray. An empty hit (no collider) converts to false.
struct RaycastHit2D {
  Vec2 point{};        // world point where the ray enters the collider
  Vec2 normal{};       // world surface normal at that point
  float distance = 0;  // from the ray origin, in world units
  float fraction = 0;  // distance divided by the cast length (Physics2D::kUnboundedRayLength when unbounded)
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  SceneObject* gameObject = nullptr;

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
