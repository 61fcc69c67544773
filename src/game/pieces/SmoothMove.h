#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Math.h"

// Critically damped spring towards a target (the board pieces' travel to their cells).
class SmoothMove {
 public:
  static float Damp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
  // Moves x and y; z is left as it is.
  static engine::Vec3 Damp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity, float smoothTime,
                           float maxSpeed, float dt);
  // One frame of a board piece's travel to its cell (x and y of target, local space): it glides
  // there and snaps the last bit. True once the piece stands exactly on the target.
  static bool StepToCell(engine::SceneObject& piece, engine::Vec3 target, engine::Vec3& velocity, float dt);

  static constexpr float kSnapDistance = 0.05f;
  static constexpr float kSmoothTime = 0.16f;
  static constexpr float kMaxSpeed = 2400.f;
};
