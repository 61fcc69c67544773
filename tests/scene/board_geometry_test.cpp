/*
 * Checks how the board and the launcher fit windows of different shapes. Build sets the window
 * size and must come before StartGame, which lays out the opening rows for it. One parameterised
 * test compares row count, cell size and opening rows with a table, another plays a volley on tall
 * windows and then pushes a ball off the field. A plain test checks the cell centres that
 * GetTargetPos returns, which the first test also uses to see where the blocks come to rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "game/BottomWidget.h"
#include "game/DotWidget.h"
#include "game/GameFixture.h"
#include "game/pieces/BlockWidget.h"
#include "game/pieces/PropsWidget.h"

namespace {

// Expected layout for one window. The table's numbers fit a height scaled to a width of 720, less
// 327, shared by rows at least 98 high: 1306 leaves 979, enough for 9 rows, while 1307 leaves 980,
// exactly 10 rows of 98.
struct GeometryCase {
  int widthPx, heightPx;
  int rows;
  float cellHeight;
  int openingRows;
};

class BoardGeometry : public GameFixture, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(BoardGeometry, RowsCellsAndOpeningBoard) {
  const GeometryCase c = GetParam();
  Build(c.widthPx, c.heightPx);
  StartGame();
  EXPECT_EQ(game->Rows(), c.rows);
  EXPECT_EQ(game->Cols(), 6);
  // The width does not depend on the window: six columns share 680 units, about 113.33 each.
  EXPECT_NEAR(game->blockSize.x, 680.f / 6.f, 1e-3f);
  EXPECT_NEAR(game->blockSize.y, c.cellHeight, 1e-2f);
  EXPECT_FLOAT_EQ(game->blockRect.x, -340.f);
  EXPECT_FLOAT_EQ(game->blocksParent->localPosition().y, game->blockRect.y + 80.f);

  // The opening rows are generated top row first: row n-1 has roll number 1 (a full row), and
  // rows alternate full and half below it.
  EXPECT_EQ(game->rollNumber, c.openingRows);
  std::set<int> rowsSeen;
  for (BlockWidget* b : game->liveBlock) {
    int row = static_cast<int>(b->mColRow.y);
    rowsSeen.insert(row);
    // Turns a row index back into the roll number that made it. With three opening rows, row 2 is
    // roll 1 and full, row 1 is roll 2 and half, row 0 is roll 3 and full.
    int rollOfRow = c.openingRows - row;
    EXPECT_EQ(b->isHalfRow, rollOfRow % 2 == 0) << "row " << row;
    if (b->isHalfRow) {
      EXPECT_LT(b->mColRow.x, 5.f) << "a half row never uses its last column";
    }
    EXPECT_TRUE(b->isMoving()) << "opening rows move in from below the board";
  }
  // The number of distinct rows and the highest index together show that no opening row was left
  // without a block.
  EXPECT_EQ(static_cast<int>(rowsSeen.size()), c.openingRows);
  EXPECT_EQ(*rowsSeen.rbegin(), c.openingRows - 1);

  // Touch is unlocked while the rows still move in, and they all arrive together.
  EXPECT_FALSE(game->lockTouch);
  ASSERT_TRUE(RunUntil([&] { return game->MovingBlockCount() == 0; }, 10.f));
  for (BlockWidget* b : game->liveBlock) {
    engine::Vec2 cell = game->GetTargetPos(b->mColRow, b->isHalfRow);
    EXPECT_NEAR(b->gameObject().localPosition().x, cell.x, 1e-3f);
    EXPECT_NEAR(b->gameObject().localPosition().y, cell.y, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardGeometry,
                         ::testing::Values(GeometryCase{720, 1280, 9, 953.f / 9.f, 3},
                                           GeometryCase{450, 800, 9, 953.f / 9.f, 3},
                                           GeometryCase{720, 1560, 12, 102.75f, 4},
                                           GeometryCase{1080, 2340, 12, 102.75f, 4},
                                           GeometryCase{720, 1306, 9, 979.f / 9.f, 3},
                                           GeometryCase{720, 1307, 10, 98.f, 4}),
                         [](const ::testing::TestParamInfo<GeometryCase>& p) {
                           // Test names may hold only letters, digits and underscores, so the
                           // sizes are joined with an x, as in 720x1280.
                           return std::to_string(p.param.widthPx) + "x" + std::to_string(p.param.heightPx);
                         });

TEST_F(GameFixture, CellCentresOfFullAndHalfRows) {
  StartGame();
  const float w = 680.f / 6.f, h = game->blockSize.y;
  // A full row centres column c at c + 0.5 cell widths from the left edge, a half row at c + 1.
  // Column 4 of a half row is therefore centred 5 widths in, and its right edge at 5.5 stays
  // inside the six columns.
  struct { engine::Vec2 colRow; bool half; float x, y; } cases[] = {
      {{0, 0}, false, -340 + 0.5f * w, 0.5f * h}, {{5, 0}, false, -340 + 5.5f * w, 0.5f * h},
      {{0, 1}, true, -340 + 1.f * w, 1.5f * h},   {{4, 8}, true, -340 + 5.f * w, 8.5f * h},
      {{2, 11}, false, -340 + 2.5f * w, 11.5f * h}};
  for (const auto& c : cases) {
    engine::Vec2 p = game->GetTargetPos(c.colRow, c.half);
    EXPECT_NEAR(p.x, c.x, 1e-3f);
    EXPECT_NEAR(p.y, c.y, 1e-3f);
  }
}

// However tall the window, the balls waiting in the launcher are on the field, a volley comes back
// whole, and a ball that really leaves the field is still counted out.
class TallScreens : public GameFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(TallScreens, LauncherIsOnTheFieldAndBallsComeBack) {
  const auto [w, h] = GetParam();
  Build(w, h);
  StartGame();
  // The game starts with one ball, so four more make the five expected below.
  game->AddExtraBalls(4);
  Seconds(1.f);
  ASSERT_EQ(game->controlBalls, 5) << "no ball lost while waiting";
  ASSERT_EQ(game->topWidget->ReadyCount(), 5);
  ASSERT_TRUE(PlayVolley(0.4f)) << "the volley ends";
  const int balls = game->controlBalls;  // pickups may have added some
  EXPECT_GE(balls, 5);
  EXPECT_EQ(game->topWidget->ReadyCount(), balls);

  const float bar = game->bottomWidget->gameObject().position().y;
  // LossBand is a distance below the centre while the bar's y is negative, hence the sign change
  // before comparing.
  EXPECT_LE(game->LossBand(), -bar + 5.f) << "the band ends a few units past the bar";
  DotWidget* dot = game->topWidget->dotsPrepareList.front();
  // Half a unit beyond the band is enough to lose the ball, and the count must then drop by
  // exactly one.
  dot->gameObject().SetPosition({0, -game->LossBand() - 0.5f, 0});
  Frames(2);
  EXPECT_TRUE(dot->isDead);
  EXPECT_EQ(game->controlBalls, balls - 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TallScreens,
                         ::testing::Values(std::pair{450, 800}, std::pair{720, 1600}, std::pair{450, 1350},
                                           std::pair{450, 1600}, std::pair{400, 1600}, std::pair{720, 2880}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& p) {
                           return std::to_string(p.param.first) + "x" + std::to_string(p.param.second);
                         });

}  // namespace
