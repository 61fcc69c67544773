// What SaveGame writes into the profile: between volleys the board as it stands, during a volley
// the board as the volley's round transition will leave it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "game/DotWidget.h"
#include "game/GameFixture.h"
#include "game/pieces/BlockWidget.h"
#include "game/pieces/DiamondWidget.h"
#include "game/pieces/PropsWidget.h"
#include "storage/GameUser.h"
#include "storage/Storage.h"

namespace {

// A started game whose blocks have come to rest, so a save can be compared cell by cell with the
// live board. GameUser and Storage are reached through static calls and outlive a single test,
// hence the resets at both ends.
class SnapshotTest : public GameFixture {
 protected:
  void SetUp() override {
    // Both resets come before the fixture builds the game, so that it starts from a clean profile
    // and not from what an earlier test saved.
    GameUser::ResetInstance();
    Storage::Reset();
    GameFixture::SetUp();
    StartGame();
    // A block still on its way would make the row comparisons depend on timing. Two blocks are the
    // minimum because one test breaks the front block and still needs another one to find in the
    // save.
    ASSERT_TRUE(RunUntil([&] { return game->MovingBlockCount() == 0; }, 10.f));
    ASSERT_GE(game->liveBlock.size(), 2u);
  }
  void TearDown() override {
    // The game goes first, so anything it might write while being torn down is wiped by the resets
    // that follow.
    GameFixture::TearDown();
    GameUser::ResetInstance();
    Storage::Reset();
  }
  // Saves and hands back the singleton itself, not a copy: a later save shows through the same
  // reference.
  const GameUser& Saved() {
    game->SaveGame();
    return GameUser::Instance();
  }
  // A block moved into the last row and marked there, as its arrival would mark it.
  void MarkInLastRow(BlockWidget* b, BlockWidget::BlockStatus status) {
    // Rows count from zero, so the last one is Rows() - 1. The column stays as it was.
    engine::Vec2 cell{b->mColRow.x, static_cast<float>(game->Rows() - 1)};
    engine::Vec2 at = game->GetTargetPos(cell, b->isHalfRow);
    b->GotoTarget(cell, {at.x, at.y, 0}, false);
    // Set after the move, so the mark stands whatever GotoTarget does to the status.
    b->status = status;
  }
};

// One situation at the moment of saving (during, boomStatus, lastRowMarked) and what the profile
// must then hold. The rise is added to the live row: with 1, a block in row 3 is saved in row 4.
struct PlanCase {
  const char* name;
  bool during;
  int boomStatus;
  bool lastRowMarked;
  float rise;
  bool addRow;
  int savedBoom;
};

class SnapshotPlan : public SnapshotTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(SnapshotPlan, RowsAndOwedRowFollowWhatTheRoundTransitionWillDo) {
  const PlanCase& c = GetParam();
  // The block is moved before the rows are noted below, so its expected row is already the last
  // one.
  if (c.lastRowMarked) MarkInLastRow(game->liveBlock.front(), BlockWidget::BlockStatus::READY_TO_DIE);
  game->BoomStatus = c.boomStatus;
  game->topWidget->isShot = c.during;
  // Noted before the save and compared by index, which also requires the profile to keep the order
  // of liveBlock.
  std::vector<float> rows;
  for (BlockWidget* b : game->liveBlock) rows.push_back(b->mColRow.y);

  const GameUser& u = Saved();
  ASSERT_EQ(u.dataBlocksList.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_FLOAT_EQ(u.dataBlocksList[i].colRow.y, rows[i] + c.rise) << i;
  EXPECT_EQ(u.lastAddRow, c.addRow);
  EXPECT_EQ(u.boomStatus, c.savedBoom);
  EXPECT_EQ(u.lastRollNumber, game->rollNumber);
  game->topWidget->isShot = false;
}

// Outside a volley the save copies the board and boomStatus unchanged. During one it runs the
// transition ahead: status 0 gives a rise of 1 and an owed row, 1 is saved as 2 with no rise, and
// 2 is saved as 0 with the rise.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotPlan,
    ::testing::Values(PlanCase{"BetweenVolleys", false, 0, false, 0, false, 0},
                      PlanCase{"FrozenBetweenVolleys", false, 2, false, 0, false, 2},
                      PlanCase{"DuringAVolley", true, 0, false, 1, true, 0},
                      // The board will not move up with a marked block in the last row.
                      PlanCase{"BlockMarkedInTheLastRow", true, 0, true, 0, false, 0},
                      // Frozen during this volley: the transition is skipped and the ice stays.
                      PlanCase{"FrozenThisVolley", true, 1, false, 0, false, 2},
                      // The ice of the skipped round melts as this volley ends.
                      PlanCase{"IceFromTheLastVolley", true, 2, false, 1, true, 0}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(SnapshotTest, PiecesAreSavedWithEverythingTheirRestoreNeeds) {
  BlockWidget* b = game->liveBlock.front();
  b->UpdateSpecialType(BlockWidget::SpecialType::BOOM);
  b->rotateType = BlockWidget::RotateType::Right;
  b->rotate = 0.75f;
  b->SetRotateStatus(false);
  b->status = BlockWidget::BlockStatus::READY_TO_DIE;
  // The factory's result is put into liveProps by hand, at the end, which is why back() finds it
  // in the saved list. The diamond below goes the same way.
  PropsWidget* prop = game->NewProps(game->blocksParent, PropsWidget::PropsType::DOUBLE, {0, 0});
  ASSERT_NE(prop, nullptr);
  prop->isHalfRow = true;
  prop->GotoTarget({2, 5}, {0, 0, 0}, false);
  game->liveProps.push_back(prop);
  DiamondWidget* diamond = game->NewDiamondWidget(game->blocksParent, {0, 0, 0});
  ASSERT_NE(diamond, nullptr);
  diamond->isHalfRow = true;
  diamond->GotoTarget({3, 4}, {0, 0, 0});
  game->liveDiamonds.push_back(diamond);
  game->topWidget->dotsPrepareList.front()->DoubleSize();
  game->isNewGame = false;
  game->lastEvaluate = 3;
  game->lastDestroyBallEvaluate = 1;
  // Makes 3 the ball in use, which the save reports as ballId.
  game->GetBallDataBuyId(3);

  const GameUser& u = Saved();
  const DataBlocks& saved = u.dataBlocksList.front();
  EXPECT_EQ(saved.typeIndex, static_cast<int>(b->mType));
  EXPECT_EQ(saved.colRow, b->mColRow);
  EXPECT_EQ(saved.isHalfRow, b->isHalfRow);
  EXPECT_EQ(saved.number, b->number);
  EXPECT_FLOAT_EQ(saved.rotate, 0.75f);
  // Enums are stored as plain integers: Right as 2, BOOM as 2, READY_TO_DIE as 1, and DOUBLE as 0
  // further down. Renumbering an enum would change the meaning of profiles already stored.
  EXPECT_EQ(saved.rotateType, 2);
  EXPECT_FALSE(saved.rotateStatus);
  EXPECT_EQ(saved.specialType, 2);
  EXPECT_EQ(saved.blockStatus, 1);
  EXPECT_EQ(u.dataPropsList.back(), (DataProps{0, {2, 5}, true}));
  EXPECT_EQ(u.dataDiamonds.back(), (DataDiamond{true, {3, 4}}));
  ASSERT_EQ(u.dataDotsList.size(), 1u);
  EXPECT_TRUE(u.dataDotsList.front().isDouble);
  EXPECT_FALSE(u.lastNewGameStatus);
  EXPECT_EQ(u.lastEvaluate, 3);
  EXPECT_EQ(u.lastDestroyBallCount, 1);
  EXPECT_EQ(u.ballId, 3);
  // Compares the stored text with the profile in memory, so a SaveGame that filled GameUser
  // without writing it out would fail here.
  EXPECT_EQ(Storage::ReadConfig(Storage::TypeInfos, ""), u.ToJsonText()) << "stored at once";
}

TEST_F(SnapshotTest, WhatIsNoLongerInPlayIsLeftOut) {
  // Three more on top of the first ball make four. One is then marked dead and one deactivated,
  // which leaves two in play.
  game->AddExtraBalls(3);
  ASSERT_EQ(game->controlBalls, 4);
  BlockWidget* broken = game->liveBlock.front();
  broken->UpdateNumber(0);  // at zero, still waiting for its effect to end
  PropsWidget* taken = game->NewProps(game->blocksParent, PropsWidget::PropsType::EXTRA_DOT, {0, 0});
  ASSERT_NE(taken, nullptr);
  taken->GotoTarget({5, 7}, {0, 0, 0}, false);
  game->liveProps.push_back(taken);
  taken->isActive = false;  // collected during this volley
  DotWidget* lost = game->topWidget->dotsPrepareList.back();
  lost->isDead = true;  // left the play field
  DotWidget* gone = game->topWidget->dotsPrepareList.front();
  gone->gameObject().SetActive(false);
  game->_ADExtraNum = 2;  // granted during the volley, owed at its round transition

  const GameUser& u = Saved();
  // The broken block is still in liveBlock and only the save skips it, hence the difference of
  // one.
  EXPECT_EQ(u.dataBlocksList.size(), game->liveBlock.size() - 1);
  for (const DataBlocks& d : u.dataBlocksList) EXPECT_GT(d.number, 0);
  for (const DataProps& p : u.dataPropsList) EXPECT_NE(p.colRow, taken->mColRow);
  // The two granted balls are saved as if already handed out: 4 - 2 lost + 2 owed = 4 entries.
  EXPECT_EQ(u.dataDotsList.size(), 2u + 2u) << "two balls in play and two owed";
}

}  // namespace
