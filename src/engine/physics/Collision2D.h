#pragma once
#include <array>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

// What a contact message tells each side. "Other" is the object on the far side of the contact,
// "ours" the collider of the object receiving the message.
struct Collision2D {
  static constexpr int kMaxPoints = 2;

  Collider2D* collider = nullptr;       // the other object's collider
  Collider2D* otherCollider = nullptr;  // our collider
  Rigidbody2D* rigidbody = nullptr;     // the other object's body, nullptr for a plain static collider
  SceneObject* gameObject = nullptr;    // the other object
  std::array<Vec2, kMaxPoints> points{};  // world contact points (valid up to pointCount)
  int pointCount = 0;
  Vec2 normal{};            // world normal pointing from the other object towards ours
  Vec2 relativeVelocity{};  // the other's velocity minus ours, taken before the step resolved the hit

  Vec2 point() const { return pointCount > 0 ? points[0] : Vec2{}; }
};

}  // namespace engine
