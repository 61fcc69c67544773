/*
 * Checks the random choices behind a new row and the blocks in it: how many pieces, which pickups
 * and diamonds, which blocks turn or become special, and what numbers they carry. The row tests
 * start a game, swap in their own difficulty row with UsePool, push its chances to extremes so the
 * outcome is certain, and count what GenerateRows produced. Where chance remains, the tests repeat
 * the call many times and check a range or wait for the first hit.
 */
#include <gtest/gtest.h>

#include <map>

#include "data/GamePoolData.h"
#include "game/GameFixture.h"
#include "game/pieces/BlockWidget.h"
#include "game/pieces/DiamondWidget.h"
#include "game/pieces/PropsWidget.h"

namespace {

class BoardRows : public GameFixture {
 protected:
  // A difficulty row of the test's own, based on the committed one.
  GamePoolData pool;
  // Copies the row in use and points the game at the copy, so a test can change single values and
  // leave the shared data alone. It reads gamePoolData, so StartGame comes first.
  void UsePool() {
    pool = *game->gamePoolData;
    game->gamePoolData = &pool;
  }
  // Pieces of every kind generated per roll number, from the cells they were sent to.
  struct Row { int pieces = 0; int props = 0; int diamonds = 0; bool lastColumnUsed = false; bool half = false; };
  // Calls the row generator directly, without a round transition, so no volley is needed and older
  // pieces stay where they are. Each result is filed under the roll number the game holds after
  // the call.
  std::map<int64_t, Row> GenerateRows(int count) {
    std::map<int64_t, Row> rows;
    for (int i = 0; i < count; ++i) {
      // New pieces are appended to the live lists, so everything from these old sizes onward
      // belongs to the row just made.
      size_t b0 = game->liveBlock.size(), p0 = game->liveProps.size(), d0 = game->liveDiamonds.size();
      game->NewRowBlocks(2, 0);
      Row& r = rows[game->rollNumber];
      for (size_t k = b0; k < game->liveBlock.size(); ++k) {
        // Column 5 is the last of six.
        r.lastColumnUsed |= game->liveBlock[k]->mColRow.x == 5.f;
        r.half = game->liveBlock[k]->isHalfRow;
      }
      for (size_t k = p0; k < game->liveProps.size(); ++k) r.lastColumnUsed |= game->liveProps[k]->mColRow.x == 5.f;
      r.props = static_cast<int>(game->liveProps.size() - p0);
      r.diamonds = static_cast<int>(game->liveDiamonds.size() - d0);
      // Diamonds are left out of the total, because they do not take one of the guaranteed places.
      r.pieces = static_cast<int>(game->liveBlock.size() - b0) + r.props;
    }
    return rows;
  }
};

TEST_F(BoardRows, HalfRowsSkipTheLastColumnWithoutLosingAGuaranteedPiece) {
  StartGame();
  UsePool();
  pool.SetSpacepercent(0);      // only the guaranteed pieces
  pool.SetAbove3(1000000000);   // always three of them
  pool.SetProprate(0);          // and no pickup
  pool.SetBoarddiamondrate(0);
  // Forty rows cover twenty full and twenty half ones, so a piece lost to the missing column would
  // show as a count of 2.
  for (const auto& [roll, row] : GenerateRows(40)) {
    EXPECT_EQ(row.pieces, 3) << "roll " << roll;
    EXPECT_EQ(row.props, 0);
    EXPECT_EQ(row.half, roll % 2 == 0) << "roll " << roll;
    if (roll % 2 == 0) {
      EXPECT_FALSE(row.lastColumnUsed) << "roll " << roll;
    }
  }
}

TEST_F(BoardRows, GuaranteedPiecesFollowTheBoardTotal) {
  StartGame();
  UsePool();
  pool.SetSpacepercent(0);
  pool.SetProprate(0);
  pool.SetBoarddiamondrate(0);
  // The first threshold is tried before the second: a huge above3 gives three pieces whatever
  // above2 is, and with both at 0 only one is left.
  struct { int above3, above2, expected; } cases[] = {{1000000000, 1000000000, 3}, {0, 1000000000, 2}, {0, 0, 1}};
  for (const auto& c : cases) {
    pool.SetAbove3(c.above3);
    pool.SetAbove2(c.above2);
    for (const auto& [roll, row] : GenerateRows(6)) EXPECT_EQ(row.pieces, c.expected) << "roll " << roll;
  }
}

TEST_F(BoardRows, PickupsDoublesAndBoardDiamondsByTheirChances) {
  StartGame();
  UsePool();
  pool.SetSpacepercent(0);
  pool.SetAbove3(0);
  pool.SetAbove2(0);  // one guaranteed piece, and one more for the pickup
  pool.SetProprate(1e9f);  // a pickup in every row
  struct { float doublerate, diamondrate; PropsWidget::PropsType kind; int diamonds; } cases[] = {
      {0, 0, PropsWidget::PropsType::EXTRA_DOT, 0}, {100, 100, PropsWidget::PropsType::DOUBLE, 1}};
  for (const auto& c : cases) {
    pool.SetDoublerate(c.doublerate);
    pool.SetBoarddiamondrate(c.diamondrate);
    // Pickups from the previous case are still in liveProps, so the kind is checked only from this
    // index on.
    size_t p0 = game->liveProps.size();
    for (const auto& [roll, row] : GenerateRows(6)) {
      EXPECT_EQ(row.props, 1) << "a row never holds more than one pickup";
      EXPECT_EQ(row.pieces, 2) << "the pickup takes the extra guaranteed place";
      EXPECT_EQ(row.diamonds, c.diamonds);
    }
    for (size_t k = p0; k < game->liveProps.size(); ++k) EXPECT_EQ(game->liveProps[k]->mType, c.kind);
  }
}

TEST_F(BoardRows, SpecialBlockKindFollowsTheWeights) {
  StartGame();
  Seconds(2.f);
  struct { std::array<int, 3> weights; BlockWidget::SpecialType kind; } cases[] = {
      {{1, 0, 0}, BlockWidget::SpecialType::LINE},
      {{0, 1, 0}, BlockWidget::SpecialType::BOOM},
      {{0, 0, 1}, BlockWidget::SpecialType::RANDOM}};
  for (const auto& c : cases) {
    game->blockWeights = c.weights;
    BlockWidget* born = nullptr;
    for (int attempt = 0; attempt < 200 && !born; ++attempt) {
      // BornSpecialBlock resets the count whenever it finds a block to pick, so it is set again
      // for every attempt.
      game->_destroyBallCount = 10;  // the highest chance
      game->BornSpecialBlock();
      for (BlockWidget* b : game->liveBlock)
        if (b->IsSpecial()) born = b;
    }
    ASSERT_NE(born, nullptr);
    EXPECT_EQ(born->sType, c.kind);
    EXPECT_NE(born->rotateType, BlockWidget::RotateType::None) << "a new special block always turns";
    EXPECT_EQ(game->GetDestroyBall(), 0) << "the step resets the volley's counters";
    // Turns the block back to normal, so that the next case finds only a special block of its own.
    born->UpdateSpecialType(BlockWidget::SpecialType::NORMAL);
  }
}

TEST_F(BoardRows, SpecialStepDoesNothingWhenEveryBlockIsSpecial) {
  StartGame();
  for (BlockWidget* b : game->liveBlock) b->UpdateSpecialType(BlockWidget::SpecialType::LINE);
  // Any value other than 0 would do here, as it only has to survive the call.
  game->_combo = 7;
  game->BornSpecialBlock();
  EXPECT_EQ(game->GetCombo(), 7) << "no block to pick: the counters are not even reset";
}

TEST_F(BoardRows, RotationRowByRoundCount) {
  StartGame();
  // The committed sheet: rows from 1 (0 %), 12, 30, 60, 120. A round count below every row still
  // uses the first; equal to a row's count selects that row.
  ASSERT_FALSE(game->rotateData.empty());
  struct { int64_t roll; bool mayRotate; } cases[] = {{0, false}, {1, false}, {11, false}};
  for (const auto& c : cases) {
    game->rollNumber = c.roll;
    int rotating = 0;
    for (int i = 0; i < 200; ++i) {
      // Starts at a value that is not a valid result, so the check for 0 proves that the function
      // writes the speed even when the block does not turn.
      float speed = -1;
      if (game->CheckBlockRotate(speed) != BlockWidget::RotateType::None) ++rotating;
      else EXPECT_EQ(speed, 0.f);
    }
    EXPECT_EQ(rotating > 0, c.mayRotate) << "roll " << c.roll;
  }
  game->rollNumber = 120;
  int rotating = 0;
  for (int i = 0; i < 400; ++i) {
    float speed = 0;
    if (game->CheckBlockRotate(speed) != BlockWidget::RotateType::None) {
      ++rotating;
      EXPECT_GE(speed, game->gamePoolData->Speedmin() / 30.f);
      EXPECT_LE(speed, game->gamePoolData->Speedmax() / 30.f);
    }
  }
  // Out of 400 tries this accepts a share between 15 and 37.5 percent, wide enough for random
  // spread.
  EXPECT_GT(rotating, 60);
  EXPECT_LT(rotating, 150);
}

// Late in a long game the base value reaches int's maximum; a percentage above 100 of it must give
// the strongest block, not a float-to-int conversion out of range.
TEST_F(BoardRows, BlockNumbersSaturateAtTheTopOfTheBaseValue) {
  StartGame();
  UsePool();
  pool.SetRandommin(100);
  pool.SetRandommax(150);
  // With a minimum of 100 percent each draw is at least the base value, so even the weakest block
  // must come out at exactly INT32_MAX.
  game->_baseHp = INT32_MAX;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(game->GenerateBlockNum(nullptr), INT32_MAX);
  // An ordinary base shows the normal range: 100 to 150 percent of 10 gives 10 to 14, with 15
  // itself excluded.
  game->_baseHp = 10;
  for (int i = 0; i < 20; ++i) {
    const int n = game->GenerateBlockNum(nullptr);
    EXPECT_GE(n, 10);
    EXPECT_LT(n, 15);
  }
}

}  // namespace
