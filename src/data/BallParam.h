#pragma once
#include <array>
#include <string_view>

class DotBallData;
class GamePoolData;

// The values the developer tuning panel edits, in the order of its choice list. Their names are
// also the stored-settings keys the values live under.
class BallParam {
 public:
  enum Value {
    Force, Bounciness, Friction, SqrMagnitude, XMin, XMax, YMin, YMax, Gravity, TimeScale,
    LinearDrag, AngularDrag, RowDiffculty, PropCurve, DiminishingDiffculty,
  };
  static constexpr int kCount = 15;

  static constexpr std::array<std::string_view, kCount> kNames = {
      "Force", "Bounciness", "Friction", "SqrMagnitude", "XMin", "XMax", "YMin", "YMax", "Gravity",
      "TimeScale", "LinearDrag", "AngularDrag", "RowDiffculty", "PropCurve", "DiminishingDiffculty"};

  static bool Valid(int choice) { return choice >= 0 && choice < kCount; }
  // The value a choice has before anything is stored: from the first skin row and the first
  // difficulty row (AngularDrag has none: 0). 0 outside the list.
  static float Default(int choice, const DotBallData& ball, const GamePoolData& pool);
};
