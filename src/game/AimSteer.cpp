#include "game/AimSteer.h"

#include <algorithm>
#include <cmath>

#include "game/GameSingle.h"
#include "game/TopWidget.h"

namespace {
constexpr float kMinAim = 190.f, kMaxAim = 350.f;
constexpr float kDegToRad = 0.017453292f;

float Normalized(float degrees) {
  degrees = std::fmod(degrees, 360.f);
  return degrees < 0 ? degrees + 360.f : degrees;
}
}  // namespace

bool AimSteer::CanAim(const GameSingle& game) {
  return game.status == PLAYSTATUS::RUN && !game.LockTouch() && game.topWidget && !game.topWidget->isShot;
}

float AimSteer::CurrentAngle(const GameSingle& game) {
  if (!game.topWidget) return 270.f;
  return std::clamp(Normalized(game.topWidget->EmiterRotation() - 90.f), kMinAim, kMaxAim);
}

float AimSteer::FingerXForAngle(float degrees) {
  const float a = std::clamp(Normalized(degrees), kMinAim, kMaxAim) * kDegToRad;
  // GetVector(x) = (x, -1 / (|x| + 0.01)): its slope |vy / vx| = 1 / ((|x| + 0.01) |x|), so |x|
  // solves x^2 + 0.01 x - k = 0 with k = |cos a / sin a|.
  const float k = std::fabs(std::cos(a) / std::sin(a));
  const float x = (-0.01f + std::sqrt(0.0001f + 4.f * k)) / 2.f;
  return std::cos(a) < 0 ? -x : x;
}

bool AimSteer::Turn(GameSingle& game, float degrees) {
  if (!CanAim(game)) return false;
  const float angle = std::clamp(CurrentAngle(game) + degrees, kMinAim, kMaxAim);
  game.HoldTouch({FingerXForAngle(angle), kLineHeight, 0});
  return true;
}

bool AimSteer::Fire(GameSingle& game) {
  if (!CanAim(game)) return false;
  // A finger that lifts has always held first: the aim shows and the home layer leaves the same way.
  const engine::Vec3 at{FingerXForAngle(CurrentAngle(game)), kLineHeight, 0};
  game.HoldTouch(at);
  game.EndTouch(at);
  return true;
}
