#pragma once
#include "engine/core/Math.h"

// Critically damped spring towards a target (the board pieces' travel to their cells).
class SmoothMove {
 public:
  static float Damp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
  // Moves x and y; z is left as it is.
  static engine::Vec3 Damp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity, float smoothTime,
                           float maxSpeed, float dt);
};
