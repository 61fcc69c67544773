// GameImport with a saved game in the profile: the resume, the revive restart, and what cannot
// be resumed.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <limits>
#include <vector>

#include "data/DotBallData.h"
#include "engine/core/SceneObject.h"
#include "game/DotWidget.h"
#include "game/GameFixture.h"
#include "game/pieces/BlockWidget.h"
#include "game/pieces/DiamondWidget.h"
#include "game/pieces/PropsWidget.h"
#include "storage/GameUser.h"
#include "storage/Storage.h"
#include "storage/StorageTestSupport.h"

namespace {

DataBlocks Block(int type, engine::Vec2 cell, int64_t number, int special = 0, int status = 0, bool half = false) {
  DataBlocks b;
  b.typeIndex = type;
  b.colRow = cell;
  b.isHalfRow = half;
  b.number = number;
  b.specialType = special;
  b.blockStatus = status;
  b.rotateStatus = true;
  return b;
}

class ResumeTest : public GameFixture {
 protected:
  void SetUp() override {
    GameUser::ResetInstance();
    Storage::Reset();
    GameFixture::SetUp();
    game->GameInit();  // the board's geometry, for the rows of the saved games
  }
  void TearDown() override {
    GameFixture::TearDown();
    GameUser::ResetInstance();
    Storage::Reset();
  }
  // A saved game of three balls (the middle one double) on a board of one block.
  GameUser& SavedGame() {
    GameUser& u = GameUser::Instance();
    u.dataDotsList = {DataDots{false}, DataDots{true}, DataDots{false}};
    u.dataBlocksList = {Block(1, {2, 3}, 40)};
    u.lastNewGameStatus = true;
    u.lastRollNumber = 12;
    u.lastEvaluate = 2;
    u.lastDestroyBallCount = 1;
    u.ballId = 2;
    return u;
  }
  int Rows() const { return game->Rows(); }
};

// Saving the resumed board gives back the snapshot it came from: every field survives the trip.
TEST_F(ResumeTest, EveryPieceComesBackExactlyAsSaved) {
  GameUser& u = SavedGame();
  u.dataBlocksList = {Block(0, {0, 1}, 7), Block(1, {4, 2}, 300, 1, 0, true), Block(2, {2, 5}, 12, 2, 0),
                      Block(3, {5, static_cast<float>(Rows() - 1)}, 9, 3, 1)};
  u.dataBlocksList[1].rotate = 0.5f;
  u.dataBlocksList[1].rotateType = 1;
  u.dataBlocksList[2].rotate = 1.25f;
  u.dataBlocksList[2].rotateType = 2;
  u.dataBlocksList[2].rotateStatus = false;
  u.dataBlocksList[2]._stopRotateSpan = 0.4f;  // hit just before the save: paused, not yet turning again
  u.dataPropsList = {DataProps{0, {1, 3}, true}, DataProps{1, {3, 0}, false}};
  u.dataDiamonds = {DataDiamond{false, {0, 4}}};
  u.lastNewGameStatus = false;
  const GameUser saved = u;

  StartGame();
  ASSERT_TRUE(game->resumedFromSave);
  EXPECT_EQ(game->rollNumber, 12);
  EXPECT_FALSE(game->isNewGame);
  EXPECT_EQ(game->lastEvaluate, 2);
  EXPECT_EQ(game->lastDestroyBallEvaluate, 1);
  ASSERT_NE(game->_currentDot, nullptr);
  EXPECT_EQ(game->_currentDot->Id(), 2);
  EXPECT_EQ(game->controlBalls, 3);
  EXPECT_EQ(game->topWidget->ReadyCount(), 3);
  EXPECT_TRUE(game->topWidget->dotsPrepareList[1]->isDouble);
  for (BlockWidget* b : game->liveBlock) {
    engine::Vec2 at = game->GetTargetPos(b->mColRow, b->isHalfRow);
    EXPECT_NEAR(b->gameObject().localPosition().x, at.x, 1e-3f);
    EXPECT_NEAR(b->gameObject().localPosition().y, at.y, 1e-3f);
    EXPECT_FALSE(b->isMoving()) << "already in place";
  }

  game->SaveGame();
  EXPECT_EQ(u.dataBlocksList, saved.dataBlocksList);
  EXPECT_EQ(u.dataPropsList, saved.dataPropsList);
  EXPECT_EQ(u.dataDiamonds, saved.dataDiamonds);
  EXPECT_EQ(u.dataDotsList, saved.dataDotsList);
  EXPECT_EQ(u.lastRollNumber, 12);
  EXPECT_FALSE(u.lastNewGameStatus);
}

// Nothing comes back beyond the last row: a block there would lose the resumed game at once.
TEST_F(ResumeTest, PiecesBeyondTheLastRowStayGone) {
  GameUser& u = SavedGame();
  const float last = static_cast<float>(Rows() - 1);
  u.dataBlocksList = {Block(0, {1, last + 1}, 5, 0, 1), Block(0, {2, last}, 5)};
  u.dataPropsList = {DataProps{1, {0, last}, false}, DataProps{1, {1, last + 1}, false}};
  u.dataDiamonds = {DataDiamond{false, {3, last}}, DataDiamond{false, {4, last + 1}}};
  StartGame();
  ASSERT_TRUE(game->resumedFromSave);
  ASSERT_EQ(game->liveBlock.size(), 1u);
  EXPECT_FLOAT_EQ(game->liveBlock[0]->mColRow.y, last);
  ASSERT_EQ(game->liveProps.size(), 1u);
  EXPECT_FLOAT_EQ(game->liveProps[0]->mColRow.y, last);
  ASSERT_EQ(game->liveDiamonds.size(), 1u);
  EXPECT_FLOAT_EQ(game->liveDiamonds[0]->mColRow.y, last);
}

TEST_F(ResumeTest, OwedRowEntersAndTheDifficultyClockMovesOn) {
  GameUser& u = SavedGame();
  u.dataBlocksList = {Block(0, {1, 1}, 5), Block(2, {3, 2}, 8)};
  u.lastAddRow = true;
  StartGame();
  ASSERT_TRUE(game->resumedFromSave);
  EXPECT_EQ(game->rollNumber, 13);
  int entry = 0;
  for (BlockWidget* b : game->liveBlock) entry += b->mColRow.y == 0;
  for (PropsWidget* p : game->liveProps) entry += p->mColRow.y == 0;
  EXPECT_GE(entry, 1);
  EXPECT_GT(game->MovingBlockCount(), 0) << "the new row slides in";
}

TEST_F(ResumeTest, FrozenBoardShowsTheIceAtOnce) {
  for (int boom : {0, 1, 2}) {
    SCOPED_TRACE(boom);
    GameUser& u = SavedGame();
    u.boomStatus = boom;
    StartGame();
    ASSERT_TRUE(game->resumedFromSave);
    EXPECT_EQ(game->BoomStatus, boom);
    if (boom != 0) {
      EXPECT_TRUE(game->iceObj->activeSelf());
    }
    Seconds(1.5f);
  }
}

// The end-of-game test runs once, a second after the resume, on the blocks as saved.
TEST_F(ResumeTest, LastRowBlocksAreJudgedOneSecondLater) {
  struct { int status; int gameStatus; PLAYSTATUS play; } cases[] = {
      {0, 0, PLAYSTATUS::RUN}, {1, 1, PLAYSTATUS::RUN}, {2, 2, PLAYSTATUS::STOP}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    GameUser& u = SavedGame();
    u.dataBlocksList = {Block(0, {2, static_cast<float>(Rows() - 1)}, 30, 0, c.status)};
    StartGame();
    ASSERT_TRUE(game->resumedFromSave);
    Seconds(0.9f);
    EXPECT_EQ(game->gameStatus, 0);
    Seconds(0.15f);
    EXPECT_EQ(game->gameStatus, c.gameStatus);
    EXPECT_EQ(game->status, c.play);
  }
}

TEST_F(ResumeTest, SavedValuesThatMakeNoSenseFallBackWithoutACrash) {
  GameUser& u = SavedGame();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  DataBlocks odd = Block(9, {1, 1}, 6, -1, 7);
  odd.rotateType = 5;
  odd.rotate = nan;
  u.dataBlocksList = {odd,
                      Block(0, {2, 2}, 0),                                  // no points
                      Block(0, {6, 2}, 5),                                  // off the board
                      Block(0, {5, 2}, 5, 0, 0, true),                      // half rows stop short
                      Block(0, {-1, 2}, 5), Block(0, {1, nan}, 5), Block(0, {2, -3}, 5)};
  u.dataPropsList = {DataProps{4, {3, 1}, false}};
  u.ballId = 999;
  u.boomStatus = 9;
  storage_test::LogCapture log;
  StartGame();
  ASSERT_TRUE(game->resumedFromSave);
  ASSERT_EQ(game->liveBlock.size(), 1u);
  const BlockWidget* b = game->liveBlock[0];
  EXPECT_EQ(b->mType, BlockWidget::BlockType::SQUARE);
  EXPECT_EQ(b->sType, BlockWidget::SpecialType::NORMAL);
  EXPECT_EQ(b->status, BlockWidget::BlockStatus::LIVE);
  EXPECT_EQ(b->rotateType, BlockWidget::RotateType::None);
  EXPECT_EQ(b->rotate, 0.f);
  ASSERT_EQ(game->liveProps.size(), 1u);
  EXPECT_EQ(game->liveProps[0]->mType, PropsWidget::PropsType::EXTRA_DOT);
  EXPECT_EQ(game->_currentDot->Id(), game->dotSource->dataArray.front().Id()) << "the first skin";
  EXPECT_EQ(game->BoomStatus, 0);
  EXPECT_GE(log.warnings().size(), 5u);  // shape, special type, status, rotation, skipped blocks
  Seconds(1.5f);
  EXPECT_EQ(game->status, PLAYSTATUS::RUN);
}

TEST_F(ResumeTest, WithoutBallsANewGameStarts) {
  GameUser& u = SavedGame();
  u.dataDotsList.clear();
  StartGame();
  EXPECT_FALSE(game->resumedFromSave);
  EXPECT_TRUE(game->isNewGame);
  EXPECT_EQ(game->controlBalls, game->startBallNum);
  EXPECT_EQ(game->rollNumber, Rows() >= 10 ? 4 : 3) << "a fresh opening board";
}

// The revive: the lost board goes, the balls stay (plus five), the clock goes back by a board.
TEST_F(ResumeTest, ReviveRebuildsTheBoardAroundTheSavedBallsOnce) {
  struct { int64_t roll; int64_t after; } cases[] = {{20, 20 - 9}, {4, 0}};
  ASSERT_EQ(Rows(), 9);
  const int opening = 3;
  // A stored power level, as every real run has: GameStart reads it again on every start.
  const int power = 3;
  game->storedPowerLevel = [] { return power; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.roll);
    StartGame();
    ASSERT_EQ(game->ballPower, power);
    game->AddExtraBalls(2);
    game->rollNumber = c.roll;
    game->GameRevive1();
    EXPECT_FALSE(game->isNewGame);
    EXPECT_EQ(game->rollNumber, c.after);
    const GameUser& u = GameUser::Instance();
    EXPECT_EQ(u.dataDotsList.size(), 3u);
    EXPECT_TRUE(u.dataBlocksList.empty());
    EXPECT_TRUE(u.dataPropsList.empty());

    StartGame();  // what the reopened main panel does
    EXPECT_FALSE(game->resumedFromSave);
    EXPECT_FALSE(game->isNewGame);
    EXPECT_EQ(game->controlBalls, 3 + 5);
    EXPECT_EQ(game->topWidget->ReadyCount(), 3 + 5);
    EXPECT_EQ(game->ballPower, power + 1);
    EXPECT_EQ(game->rollNumber, c.after + opening);
    EXPECT_FALSE(game->liveBlock.empty());
    game->GameStart();  // back from a pause
    EXPECT_EQ(game->ballPower, power + 1) << "the revive's point lasts the whole revived game";

    // Started again before any round (the app was killed): the revived board, not a second revive.
    StartGame();
    EXPECT_TRUE(game->resumedFromSave);
    EXPECT_EQ(game->controlBalls, 3 + 5);
    EXPECT_EQ(game->ballPower, power + 1);
    EXPECT_FALSE(game->isNewGame);
    GameUser::Instance().ClearLastGameData();
    StartGame();  // the next game has no revive
    EXPECT_EQ(game->ballPower, power);
    GameUser::Instance().ClearLastGameData();
  }
}

// The revive's extra power lasts the rest of that game: every later GameStart (a continue after
// the pause or the background) re-reads the upgrade level, and the saved game carries the bonus
// into a later run. A new game drops it.
TEST_F(ResumeTest, RevivePowerLastsTheRestOfTheGameAndNoLonger) {
  int level = 3;
  game->storedPowerLevel = [&level] { return level; };
  StartGame();
  ASSERT_EQ(game->ballPower, 3);
  game->GameRevive1();
  StartGame();  // the reopened main panel
  ASSERT_EQ(game->ballPower, 4);

  game->GameStart();  // continued after a pause or the background
  EXPECT_EQ(game->ballPower, 4);
  game->SaveGame();
  EXPECT_EQ(GameUser::Instance().lastRevivePower, 1);

  // A later run: a fresh controller state resumes the saved game.
  game->revivePower = 0;
  game->ballPower = 1;
  StartGame();
  ASSERT_TRUE(game->resumedFromSave);
  EXPECT_EQ(game->ballPower, 4);
  level = 4;  // an upgrade bought later adds to the bonus
  game->GameStart();
  EXPECT_EQ(game->ballPower, 5);

  GameUser::Instance().ClearLastGameData();
  EXPECT_EQ(GameUser::Instance().lastRevivePower, 0);
  StartGame();
  EXPECT_TRUE(game->isNewGame);
  EXPECT_EQ(game->ballPower, 4) << "a new game has no revive bonus";
  game->GameStart();
  EXPECT_EQ(game->ballPower, 4);
}

// A stored bonus out of range (a hand-edited profile) is held to what a revive can give.
TEST_F(ResumeTest, StoredRevivePowerIsHeldToOneRevive) {
  game->storedPowerLevel = [] { return 2; };
  for (int stored : {-5, 0, 1, 7}) {
    SCOPED_TRACE(stored);
    GameUser& u = SavedGame();
    u.lastRevivePower = stored;
    StartGame();
    ASSERT_TRUE(game->resumedFromSave);
    EXPECT_EQ(game->ballPower, 2 + (stored >= 1 ? 1 : 0));
  }
}

// Saved numbers are outside data: each is bounded on the way in so the resumed game can be played.
struct SavedBound {
  const char* what;
  std::function<void(GameUser&, int rows)> edit;
  size_t blocks;  // blocks on the resumed board
  int balls;      // balls the player has
};

class ResumeBounds : public ResumeTest, public ::testing::WithParamInterface<SavedBound> {};

TEST_P(ResumeBounds, KeepOnlyWhatAGameCanHold) {
  const SavedBound& c = GetParam();
  GameUser& u = SavedGame();  // three balls, one block at (2, 3), round 12
  c.edit(u, Rows());
  storage_test::LogCapture log;
  StartGame();
  ASSERT_TRUE(game->resumedFromSave);
  EXPECT_EQ(game->liveBlock.size(), c.blocks);
  EXPECT_EQ(game->controlBalls, c.balls);
  EXPECT_EQ(game->topWidget->ReadyCount(), c.balls);
  EXPECT_LE(log.warnings().size(), 3u) << "one line per kind of piece, not one per piece";
  for (const BlockWidget* b : game->liveBlock) {
    EXPECT_LE(b->number, INT32_MAX);
    EXPECT_LT(b->mColRow.y, static_cast<float>(Rows()));
  }
}

std::vector<DataBlocks> Many(size_t n, engine::Vec2 cell) { return std::vector<DataBlocks>(n, Block(0, cell, 5)); }

INSTANTIATE_TEST_SUITE_P(
    Table, ResumeBounds,
    ::testing::Values(
        SavedBound{"row 50", [](GameUser& u, int) { u.dataBlocksList.push_back(Block(0, {1, 50}, 5)); }, 1, 3},
        SavedBound{"row 1e20", [](GameUser& u, int) { u.dataBlocksList.push_back(Block(0, {1, 1e20f}, 5)); }, 1, 3},
        SavedBound{"row 3.4e38", [](GameUser& u, int) { u.dataBlocksList.push_back(Block(0, {1, 3.4e38f}, 5)); }, 1,
                   3},
        SavedBound{"the row just past the last",
                   [](GameUser& u, int rows) { u.dataBlocksList.push_back(Block(0, {1, float(rows)}, 5)); }, 1, 3},
        SavedBound{"between rows", [](GameUser& u, int) { u.dataBlocksList.push_back(Block(0, {1, 2.5f}, 5)); }, 1, 3},
        SavedBound{"between columns", [](GameUser& u, int) { u.dataBlocksList.push_back(Block(0, {0.5f, 2}, 5)); }, 1,
                   3},
        SavedBound{"10000 blocks on one cell", [](GameUser& u, int) { u.dataBlocksList = Many(10000, {1, 1}); }, 1, 3},
        SavedBound{"10000 blocks over the board",
                   [](GameUser& u, int rows) {
                     u.dataBlocksList.clear();
                     for (int i = 0; i < 10000; ++i)
                       u.dataBlocksList.push_back(Block(0, {float(i % 6), float((i / 6) % (rows + 3))}, 5));
                   },
                   6 * 9, 3},
        SavedBound{"a pickup on a block's cell",
                   [](GameUser& u, int) { u.dataPropsList = {DataProps{1, {2, 3}, false}, DataProps{1, {1, 3}, false}}; },
                   1, 3},
        SavedBound{"the largest block number",
                   [](GameUser& u, int) { u.dataBlocksList[0].number = std::numeric_limits<int64_t>::max(); }, 1, 3},
        SavedBound{"5000 balls", [](GameUser& u, int) { u.dataDotsList.assign(5000, DataDots{}); }, 1, 1 + 12 + 100},
        SavedBound{"100000 balls", [](GameUser& u, int) { u.dataDotsList.assign(100000, DataDots{}); }, 1,
                   1 + 12 + 100}),
    [](const ::testing::TestParamInfo<SavedBound>& param) {
      std::string name = param.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// A resumed block that was hit just before the save stays paused only for what was left of its pause.
TEST_F(ResumeTest, PausedRotationPicksUpWhereTheSaveLeftIt) {
  GameUser& u = SavedGame();
  u.dataBlocksList[0].rotate = 1.f;
  u.dataBlocksList[0].rotateType = 1;
  u.dataBlocksList[0].rotateStatus = false;
  u.dataBlocksList[0]._stopRotateSpan = 0.9f;
  StartGame();
  ASSERT_TRUE(game->resumedFromSave);
  const BlockWidget* b = game->liveBlock.at(0);
  EXPECT_FLOAT_EQ(b->stopRotateSpan(), 0.9f);
  EXPECT_FALSE(b->rotateStatus());
  Seconds(BlockWidget::kRotatePauseSeconds - 0.9f + 0.2f);
  EXPECT_TRUE(b->rotateStatus()) << "the pause is not started over";
}

}  // namespace
