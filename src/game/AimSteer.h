#pragma once

class GameSingle;

// Aiming without a finger (keys, a gamepad's stick): turns the launcher's aim by degrees and fires
// along it, through the controller's own touch operations, so every rule of a finger's aim holds
// (locked touch, a volley under way, the home layer leaving, the clamp to 190..350 degrees).
// The aim starts from where the launcher points (the last volley's direction).
class AimSteer {
 public:
  // A middle-length aim line, as a finger half way down the board gives.
  static constexpr float kLineHeight = -2.6f;

  // The controller may take an aim now: playing, touch unlocked, no volley under way.
  static bool CanAim(const GameSingle& game);
  // The direction the launcher points at, in degrees (270 straight down).
  static float CurrentAngle(const GameSingle& game);
  // Turns the aim (negative: toward the left) and shows it; false when aiming is not allowed.
  static bool Turn(GameSingle& game, float degrees);
  // Fires along the current aim; false when firing is not allowed.
  static bool Fire(GameSingle& game);
  // The world x a finger would hold to aim at this angle with the controller's rule, the inverse
  // of GameSingle::GetVector (190..350 degrees; 270 gives 0).
  static float FingerXForAngle(float degrees);
};
