/*
 * Plays a game to its loss and pins down when a block in the last row ends it. The first test
 * steers one block through two volleys and checks the warning, the stop and the single
 * onGameFinished call in that order. The second skips the volleys and calls JudgeFinish on block
 * states set by hand. Both wait until no block moves before they touch the board, because the
 * opening rows are still sliding in after StartGame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/GameFixture.h"
#include "game/pieces/BlockWidget.h"

namespace {

// One block, too strong to break, one row below the last row: the next round transition brings it
// to the last row (a warning), the one after that ends the game.
TEST_F(GameFixture, LostGameNeedsOneMoreVolleyInTheLastRow) {
  int finished = 0;
  game->onGameFinished = [&] { ++finished; };
  StartGame();
  ASSERT_TRUE(RunUntil([&] { return game->MovingBlockCount() == 0; }, 10.f));
  BlockWidget* high = game->liveBlock.front();
  // Clear can take a block out of liveBlock, so the loop walks a copy of the list.
  for (BlockWidget* b : std::vector<BlockWidget*>(game->liveBlock))
    if (b != high) b->Clear(false);
  high->UpdateNumber(1000000000);
  engine::Vec2 cell{high->mColRow.x, static_cast<float>(game->Rows() - 2)};
  engine::Vec2 at = game->GetTargetPos(cell, high->isHalfRow);
  high->GotoTarget(cell, {at.x, at.y, 0}, true);
  ASSERT_TRUE(RunUntil([&] { return game->MovingBlockCount() == 0; }, 10.f));
  EXPECT_EQ(high->status, BlockWidget::BlockStatus::LIVE);

  ASSERT_TRUE(PlayVolley(0.3f));
  ASSERT_TRUE(RunUntil([&] { return game->MovingBlockCount() == 0; }, 10.f));
  EXPECT_FLOAT_EQ(high->mColRow.y, static_cast<float>(game->Rows() - 1));
  EXPECT_EQ(high->status, BlockWidget::BlockStatus::READY_TO_DIE) << "arrived in the last row: a warning";
  EXPECT_EQ(game->status, PLAYSTATUS::RUN);
  EXPECT_FALSE(game->lockTouch) << "the player gets one more volley";

  // Taken before the shot, so an extra row generated on the losing turn would show as a changed
  // roll number.
  const int64_t roll = game->rollNumber;
  Fire(-0.3f);
  ASSERT_TRUE(game->topWidget->isShot);
  ASSERT_TRUE(RunUntil([&] { return game->status != PLAYSTATUS::RUN; }, 180.f));
  EXPECT_EQ(game->status, PLAYSTATUS::STOP);
  EXPECT_EQ(game->gameStatus, 2);
  EXPECT_EQ(high->status, BlockWidget::BlockStatus::DIE);
  EXPECT_EQ(game->rollNumber, roll) << "no row is generated once a block is marked to die";
  EXPECT_FLOAT_EQ(high->mColRow.y, static_cast<float>(game->Rows() - 1)) << "nothing moves up";
  // The loss has two steps: status goes to STOP first, and the callback runs only by the time it
  // reaches NONE, within half a second.
  EXPECT_EQ(finished, 0);
  ASSERT_TRUE(RunUntil([&] { return game->status == PLAYSTATUS::NONE; }, 0.5f));
  EXPECT_EQ(finished, 1);
  Seconds(2.f);
  EXPECT_EQ(finished, 1) << "the lost game is handed over once";
}

// Whatever the order of the live list, one block marked to die ends the game.
TEST_F(GameFixture, AnyDyingBlockInTheLastRowEndsTheGame) {
  StartGame();
  ASSERT_TRUE(RunUntil([&] { return game->MovingBlockCount() == 0; }, 10.f));
  ASSERT_GE(game->liveBlock.size(), 2u);
  const float last = static_cast<float>(game->Rows() - 1);
  // The worse state decides: READY_TO_DIE beside LIVE gives 1, while a DIE in either place gives 2
  // and stops the game.
  struct { BlockWidget::BlockStatus first, second; int expected; } cases[] = {
      {BlockWidget::BlockStatus::LIVE, BlockWidget::BlockStatus::LIVE, 0},
      {BlockWidget::BlockStatus::READY_TO_DIE, BlockWidget::BlockStatus::LIVE, 1},
      {BlockWidget::BlockStatus::READY_TO_DIE, BlockWidget::BlockStatus::DIE, 2},
      {BlockWidget::BlockStatus::DIE, BlockWidget::BlockStatus::READY_TO_DIE, 2},
  };
  for (const auto& c : cases) {
    // A case that expects 2 leaves the game at STOP, so each case starts from RUN again.
    game->status = PLAYSTATUS::RUN;
    BlockWidget* a = game->liveBlock[0];
    BlockWidget* b = game->liveBlock[1];
    a->mColRow.y = last;
    b->mColRow.y = last;
    a->status = c.first;
    b->status = c.second;
    game->JudgeFinish(false);
    EXPECT_EQ(game->gameStatus, c.expected);
    EXPECT_EQ(game->status, c.expected == 2 ? PLAYSTATUS::STOP : PLAYSTATUS::RUN);
    // Drops delayed calls still pending from JudgeFinish, so one case cannot finish the game
    // during a later one.
    game->CancelInvoke();
  }
}

}  // namespace
