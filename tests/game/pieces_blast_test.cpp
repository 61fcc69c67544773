#include <gtest/gtest.h>

#include <vector>

#include "game/TopWidget.h"
#include "game/pieces/BlockWidget.h"
#include "game/pieces_fixture.h"

using BlastTest = PiecesFixture;
using Special = BlockWidget::SpecialType;
using Shape = BlockWidget::BlockType;

TEST_F(BlastTest, ALineBlastClearsItsLineAndChainsIntoTheNextLineBlock) {
  BlockWidget* line = PlaceBlock(0, 3, 1, Special::LINE, Shape::SQUARE, 0);
  BlockWidget* a = PlaceBlock(2, 3, 7);
  BlockWidget* cross = PlaceBlock(3, 3, 6, Special::LINE, Shape::CIRCLE, 90);  // its line runs up the column
  BlockWidget* b = PlaceBlock(5, 3, 4, Special::NORMAL, Shape::PENTAGON);
  BlockWidget* up = PlaceBlock(3, 6, 9, Special::NORMAL, Shape::TRIANGLE);
  BlockWidget* off = PlaceBlock(1, 5, 5);
  const int64_t score0 = Score();

  ShootAt(line->gameObject().position());
  ASSERT_TRUE(RunUntil([&] { return !line->gameObject().activeSelf(); }, 2.f));

  for (BlockWidget* gone : {line, a, cross, b, up}) {
    EXPECT_FALSE(gone->gameObject().activeSelf());
    EXPECT_FALSE(Live(gone));
  }
  for (BlockWidget* normal : {a, b, up}) EXPECT_EQ(normal->number, 0);
  EXPECT_TRUE(cross->hasBlast);
  EXPECT_TRUE(off->gameObject().activeSelf());
  EXPECT_TRUE(Live(off));
  // The hit on the line block, then the points left on the normal blocks taken by the blasts.
  EXPECT_EQ(Score() - score0, 1 + 7 + 4 + 9);
  // Only the two special blocks count as destroyed; blasts take the others with points left.
  EXPECT_EQ(game->GetDestroyBall(), 2);
  EXPECT_EQ(game->LineHitCount, 0);
  EXPECT_TRUE(InPool(Game::cacheCircleBlocks, cross));
  EXPECT_TRUE(InPool(Game::cacheTriangleBlocks, up));
}

TEST_F(BlastTest, ALineBlastThatMeetsNothingStillCounts) {
  BlockWidget* line = PlaceBlock(2, 4, 3, Special::LINE, Shape::SQUARE, 0);
  line->SpecialBlockBlast();
  EXPECT_FALSE(line->gameObject().activeSelf());
  EXPECT_EQ(game->GetDestroyBall(), 1);
  EXPECT_EQ(game->LineHitCount, 0);
  ASSERT_NE(game->psParent->FindChild("EFF_lineboom"), nullptr);
}

TEST_F(BlastTest, ARandomBlastPullsUpToFourBlocksAndHoldsTheVolleyMeanwhile) {
  struct Case { int others; int taken; } cases[] = {{1, 1}, {6, 4}};
  for (const auto& c : cases) {
    game->GameClear(false);
    game->ResetGameData();
    BlockWidget* random = PlaceBlock(0, 1, 2, Special::RANDOM);
    int64_t numbers = 0;
    for (int i = 0; i < c.others; ++i) {
      PlaceBlock(i % 6, 3 + i / 6 * 2 + (i % 2), 10 + i);
      numbers += 10 + i;
    }
    const int64_t score0 = Score();
    random->DestroyBlock(true, false);
    EXPECT_FALSE(random->gameObject().activeSelf());
    EXPECT_EQ(game->GetDestroyBall(), 1);

    // While the glow grows nothing is chosen and nothing holds the volley.
    Seconds(0.4f);
    EXPECT_EQ(game->RandomHitCount, 0);
    EXPECT_EQ(static_cast<int>(game->liveBlock.size()), c.others);
    ASSERT_TRUE(RunUntil([&] { return game->RandomHitCount > 0; }, 0.5f));
    EXPECT_EQ(game->RandomHitCount, c.taken) << c.others;
    EXPECT_EQ(static_cast<int>(game->liveBlock.size()), c.others - c.taken);
    EXPECT_FALSE(game->CheckSpecialHit());

    ASSERT_TRUE(RunUntil([&] { return game->RandomHitCount == 0; }, 4.f));
    EXPECT_TRUE(game->CheckSpecialHit());
    for (BlockWidget* left : game->liveBlock) EXPECT_TRUE(left->gameObject().activeSelf());
    if (c.taken == c.others) {
      EXPECT_EQ(Score() - score0, numbers);
    }
    EXPECT_EQ(game->GetDestroyBall(), 1);  // pulled blocks go with their points, uncounted
    Seconds(1.5f);                         // the glow shrinks away and is gone
    EXPECT_EQ(game->psParent->FindChild("EFF_XW"), nullptr);
  }
}

TEST_F(BlastTest, ARandomBlastThatPicksASpecialBlockRunsThatBlockInstead) {
  BlockWidget* random = PlaceBlock(0, 1, 2, Special::RANDOM);
  BlockWidget* line = PlaceBlock(1, 5, 8, Special::LINE, Shape::SQUARE, 0);
  random->DestroyBlock(true, false);
  ASSERT_TRUE(RunUntil([&] { return game->RandomHitCount == 1; }, 1.f));
  EXPECT_TRUE(line->randomShaking());
  Seconds(1.3f);  // it shakes for 1.5 s in all
  EXPECT_TRUE(line->gameObject().activeSelf());
  ASSERT_TRUE(RunUntil([&] { return !line->gameObject().activeSelf(); }, 0.5f));
  EXPECT_TRUE(line->hasBlast);
  EXPECT_EQ(game->RandomHitCount, 0);
  EXPECT_EQ(game->GetDestroyBall(), 2);
}

TEST_F(BlastTest, ClearingTheBoardMidPullReleasesTheVolley) {
  BlockWidget* random = PlaceBlock(0, 1, 2, Special::RANDOM);
  for (int i = 0; i < 3; ++i) PlaceBlock(i + 1, 4, 5);
  random->DestroyBlock(true, false);
  ASSERT_TRUE(RunUntil([&] { return game->RandomHitCount == 3; }, 1.f));
  Seconds(0.5f);
  game->GameClear(false);
  EXPECT_EQ(game->RandomHitCount, 0);
  Seconds(3.f);  // the routine finishing on pooled blocks changes nothing
  EXPECT_EQ(game->RandomHitCount, 0);
  EXPECT_EQ(game->LineHitCount, 0);
}

TEST_F(BlastTest, BoomBlastsFreezeTheBoardForOneExtraVolley) {
  // A ball aimed straight down from the launcher meets the boom block on its way to the bottom.
  game->controlBalls = 0;
  game->AddExtraBalls(1);
  BlockWidget* boom = PlaceBlock(2, 3, 1, Special::BOOM, Shape::CIRCLE, 0, true);
  BlockWidget* boom2 = PlaceBlock(0, 6, 1, Special::BOOM, Shape::CIRCLE);
  BlockWidget* far = PlaceBlock(5, 1, 500);
  game->lockTouch = false;
  const int64_t rolls = game->rollNumber;
  const float farY = far->gameObject().localPosition().y;

  Fire(0.f);
  ASSERT_TRUE(game->topWidget->isShot);
  ASSERT_TRUE(RunUntil([&] { return !boom->gameObject().activeSelf(); }, 5.f));
  EXPECT_EQ(game->BoomStatus, 1);
  EXPECT_TRUE(game->InBoomStatus());
  boom2->DestroyBlock(true, false);  // a second boom in the same volley changes nothing more
  EXPECT_EQ(game->BoomStatus, 1);

  ASSERT_TRUE(RunUntil([&] { return !game->topWidget->isShot && !game->lockTouch; }, 30.f));
  EXPECT_EQ(game->BoomStatus, 2);
  EXPECT_EQ(game->rollNumber, rolls);  // the board held still
  EXPECT_FLOAT_EQ(far->gameObject().localPosition().y, farY);

  ASSERT_TRUE(PlayVolley(-3.f));
  EXPECT_EQ(game->BoomStatus, 0);
  EXPECT_EQ(game->rollNumber, rolls + 1);  // and moves on after the next one
  EXPECT_TRUE(RunUntil([&] { return far->gameObject().localPosition().y > farY + 50.f; }, 3.f));
}

TEST_F(BlastTest, TheCountersNeverGoBelowZero) {
  BlockWidget* a = PlaceBlock(1, 2, 3);
  a->LineBlastDestroyBlock();  // taken out the line way with no blast having counted it
  EXPECT_EQ(game->LineHitCount, 0);
  BlockWidget* b = PlaceBlock(2, 2, 3);
  b->hitType = BlockWidget::HitType::RANDOM;
  b->CheckHitCount();
  b->CheckHitCount();
  EXPECT_EQ(game->RandomHitCount, 0);
  EXPECT_TRUE(game->CheckSpecialHit());
}
