/*
 * Eases a value, or a piece's x and y, towards a target with a spring whose velocity the caller
 * keeps between frames. StepToCell is the per-frame entry for pieces: it either snaps to the cell
 * or takes one step of the vector Damp, which follows the same steps as the scalar one. The
 * velocity must stay with its piece, since each step continues from the one before.
 */
#include "game/pieces/SmoothMove.h"

#include <algorithm>
#include <cmath>

namespace {

// Factor of the spring's decay over one step; a cubic fit of exp(-x) that stays stable for long frames.
float Decay(float x) { return 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x); }

}  // namespace

float SmoothMove::Damp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
  if (dt <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float decay = Decay(omega * dt);
  const float maxChange = maxSpeed * smoothTime;
  // Capping the distance caps the speed: with 0.16 s and 2400 units/s the limit is 384, so a piece
  // 500 away is pulled towards a goal only 384 off.
  const float change = std::clamp(current - target, -maxChange, maxChange);
  const float goal = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = goal + (change + temp) * decay;
  // Never overshoot: a spring that passes its target stops on it.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

engine::Vec3 SmoothMove::Damp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity, float smoothTime,
                              float maxSpeed, float dt) {
  if (dt <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float decay = Decay(omega * dt);
  const float maxChange = maxSpeed * smoothTime;

  engine::Vec2 change{current.x - target.x, current.y - target.y};
  const float len = change.Magnitude();
  // Scaling the whole vector keeps the direction; clamping x and y apart would bend the path.
  if (len > maxChange) change = change * (maxChange / len);
  const engine::Vec2 goal{current.x - change.x, current.y - change.y};
  const engine::Vec2 vel{velocity.x, velocity.y};
  const engine::Vec2 temp = (vel + change * omega) * dt;
  const engine::Vec2 newVel = (vel - temp * omega) * decay;
  engine::Vec2 output = goal + (change + temp) * decay;

  const engine::Vec2 toTarget{target.x - current.x, target.y - current.y};
  const engine::Vec2 past{output.x - target.x, output.y - target.y};
  // A positive dot product means the step landed beyond the target along the travel direction.
  if (engine::Vec2::Dot(toTarget, past) > 0) {
    velocity = {0, 0, velocity.z};
    return {target.x, target.y, current.z};
  }
  velocity = {newVel.x, newVel.y, velocity.z};
  return {output.x, output.y, current.z};
}

bool SmoothMove::StepToCell(engine::SceneObject& piece, engine::Vec3 target, engine::Vec3& velocity, float dt) {
  const engine::Vec3 pos = piece.localPosition();
  if (pos.x == target.x && pos.y == target.y) return true;
  const engine::Vec3 goal{target.x, target.y, pos.z};
  if (std::fabs(target.y - pos.y) <= kSnapDistance)
    piece.SetLocalPosition(goal);
  else
    piece.SetLocalPosition(Damp(pos, goal, velocity, kSmoothTime, kMaxSpeed, dt));
  // The snapping frame also returns false; a later call finds the exact match and returns true.
  return false;
}
