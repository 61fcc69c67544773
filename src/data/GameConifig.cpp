/*
 * Copies the current skin's physics and the difficulty row's values into shared static settings.
 * Each Apply call overwrites its own group and leaves the other alone; Reset returns both to their
 * declared start values.
 */
#include "data/GameConifig.h"

#include "data/DotBallData.h"
#include "data/GamePoolData.h"

void GameConifig::ApplyBall(const DotBallData& ball) {
  Gravity = ball.Gravity();
  Bounciness = ball.Bounciness();
  Force = ball.Force();
  LinearDrag = ball.Lineardrag();
  XMax = ball.Xmax();
  XMin = ball.Xmin();
  YMax = ball.Ymax();
  YMin = ball.Ymin();
  SqrMagnitude = ball.Sqrmagnitude();
  Friction = ball.Friction();
  TimeScale = ball.Timescale();
}

void GameConifig::ApplyGamePool(const GamePoolData& pool) {
  SpecialBornCount = static_cast<float>(pool.Specialborncount());
  RowDiffculty = pool.Rowdiffculty();
  PropCurve = pool.Propcurve();
  DiminishingDiffculty = static_cast<float>(pool.Diminishingdiffculty());
}

void GameConifig::Reset() {
  Gravity = Friction = Bounciness = SqrMagnitude = 0;
  XMin = XMax = YMin = YMax = 0;
  Force = LinearDrag = 0;
  // Matches the declared start value; the other settings start at 0.
  TimeScale = 1;
  SpecialBornCount = RowDiffculty = PropCurve = DiminishingDiffculty = 0;
}
