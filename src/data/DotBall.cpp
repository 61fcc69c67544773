/*
 * Loads the ball skins and finds them by id. The member lookups pass their own rows to the static
 * ones, so both follow the same first-match rule.
 */
#include "data/DotBall.h"

DotBall DotBall::Load(const std::filesystem::path& sheetsDir) {
  return FromSheet(SheetLoader::Open(sheetsDir / kFileName));
}

DotBall DotBall::FromSheet(const SheetLoader& sheet) {
  DotBall balls;
  balls.FillFrom(sheet, /*firstRowRequired=*/true);
  // Without a picture name the ball in play, the shop tile and the home picture would all be blank.
  for (std::size_t row = 0; row < balls.dataArray.size(); ++row)
    if (balls.dataArray[row].Icon().empty()) sheet.Fail(row, "icon", "every skin needs a picture name");
  return balls;
}

const DotBallData* DotBall::FindById(int id) const { return FindById(dataArray, id); }

// Dereferencing needs at least one row, which FromSheet demands; over no rows the static lookup
// returns null.
const DotBallData& DotBall::ByIdOrFirst(int id) const { return *ByIdOrFirst(dataArray, id); }

const DotBallData* DotBall::FindById(const std::vector<DotBallData>& rows, int id) {
  for (const DotBallData& ball : rows)
    if (ball.Id() == id) return &ball;
  return nullptr;
}

const DotBallData* DotBall::ByIdOrFirst(const std::vector<DotBallData>& rows, int id) {
  // Checked first because front() on an empty vector is undefined.
  if (rows.empty()) return nullptr;
  const DotBallData* ball = FindById(rows, id);
  return ball ? ball : &rows.front();
}
