/*
 * Maps a tuning choice to its starting value, taken from either a skin record or a difficulty
 * record.
 */
#include "data/BallParam.h"

#include "data/DotBallData.h"
#include "data/GamePoolData.h"

float BallParam::Default(int choice, const DotBallData& ball, const GamePoolData& pool) {
  // A new enumerator in BallParam::Value needs its own case here; without one it falls to the
  // default and reads as 0.
  switch (choice) {
    case Force: return ball.Force();
    case Bounciness: return ball.Bounciness();
    case Friction: return ball.Friction();
    case SqrMagnitude: return ball.Sqrmagnitude();
    case XMin: return ball.Xmin();
    case XMax: return ball.Xmax();
    case YMin: return ball.Ymin();
    case YMax: return ball.Ymax();
    case Gravity: return ball.Gravity();
    case TimeScale: return ball.Timescale();
    case LinearDrag: return ball.Lineardrag();
    case AngularDrag: return 0;
    case RowDiffculty: return pool.Rowdiffculty();
    case PropCurve: return pool.Propcurve();
    case DiminishingDiffculty: return static_cast<float>(pool.Diminishingdiffculty());
    default: return 0;
  }
}
