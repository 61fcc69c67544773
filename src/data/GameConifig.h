#pragma once

class DotBallData;
class GamePoolData;

// The tuning values of the current ball skin and difficulty row while a game runs, and the game's
// numeric and stored-settings key constants.
class GameConifig {
 public:
  // From the selected skin.
  static inline float Gravity = 0;
  static inline float Friction = 0;
  static inline float Bounciness = 0;
  static inline float SqrMagnitude = 0;
  static inline float XMin = 0;
  static inline float XMax = 0;
  static inline float YMin = 0;
  static inline float YMax = 0;
  static inline float Force = 0;
  static inline float LinearDrag = 0;
  static inline float TimeScale = 1;
  // From the difficulty row, when a game is initialised.
  static inline float SpecialBornCount = 0;
  static inline float RowDiffculty = 0;
  static inline float PropCurve = 0;
  static inline float DiminishingDiffculty = 0;

  static constexpr int RandomBlastNum = 4;
  static constexpr const char* Current_Ball = "Current_Ball";
  static constexpr const char* Ball_Best_Score = "Ball_Best_Score";
  static constexpr const char* Ball_Buy_Status = "Ball_Buy_Status";
  static constexpr const char* Language_Game = "Language_Game";
  static constexpr const char* Last_Time = "Last_Time";

  // Copies a skin's gravity, bounciness, force, drag, nudge ranges, speed floor, friction and time scale.
  static void ApplyBall(const DotBallData& ball);
  // Copies the difficulty row's special-born count, row difficulty, pickup curve and damping.
  static void ApplyGamePool(const GamePoolData& pool);
  // Back to the start values (scene teardown, so every run starts clean).
  static void Reset();
};
