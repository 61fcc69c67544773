/*
 * Checks how a block shows its points and how it reacts to hits, moves and pooling. The BlockLook
 * tests call static formatting and colour functions and need no board. The BlockTest cases run on
 * PiecesFixture: each sets up a block, triggers a hit, a move or a clear, steps frames where the
 * effect takes time, and then reads the block and the counters held by the game. Scores, points
 * and diamonds are compared with readings taken just before the action.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/pieces/BlockWidget.h"
#include "engine/render/TextRenderer.h"
#include "game/pieces/MashAnimator.h"
#include "game/pieces_fixture.h"

namespace {

// Hue in degrees, from 0 up to 360, with 0 for greys, where the division would be by zero. In the
// red sector fmod keeps the sign, so a colour with more blue than green comes out negative and is
// shifted by 360 at the end.
float Hue(engine::Color c) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  if (mx - mn < 1e-6f) return 0;
  float h;
  if (mx == c.r) h = std::fmod((c.g - c.b) / (mx - mn), 6.f);
  else if (mx == c.g) h = (c.b - c.r) / (mx - mn) + 2;
  else h = (c.r - c.g) / (mx - mn) + 4;
  h *= 60.f;
  return h < 0 ? h + 360.f : h;
}
// HSV saturation; black returns 0 instead of dividing by zero.
float Saturation(engine::Color c) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  return mx > 0 ? (mx - mn) / mx : 0;
}
float Value(engine::Color c) { return std::max({c.r, c.g, c.b}); }

}  // namespace

// Labels are cut, not rounded: 1999 stays "1K" and 999999 does not become "1M".
TEST(BlockLook, LabelsTruncateToThousandsMillionsBillions) {
  struct { int64_t n; const char* label; } cases[] = {
      {0, "0"},          {7, "7"},           {999, "999"},          {1000, "1K"},
      {1999, "1K"},      {999999, "999K"},   {1000000, "1M"},       {999999999, "999M"},
      {1000000000, "1B"}, {987654321012, "987B"}};
  for (const auto& c : cases) EXPECT_EQ(BlockWidget::FormatNumber(c.n), c.label) << c.n;
}

TEST(BlockLook, ColourBandFollowsHitsLeft) {
  // hits = number / power; the band changes at 10, 30, 80 and 200 hits.
  struct { int64_t n; int power; float hue, sat, val; } cases[] = {
      {0, 1, 60, 0.5f, 1},     {9, 1, 60, 0.77f, 1},     {39, 4, 60, 0.77f, 1},   {40, 4, 145, 0.5f, 1},
      {29, 1, 145, 0.785f, 1}, {30, 1, 200, 0.5f, 1},    {79, 1, 200, 0.794f, 1}, {80, 1, 280, 0.5f, 0.95f},
      {199, 1, 280, 0.7975f, 0.95f}, {200, 1, 0, 0.8f, 1}, {5000000000LL, 3, 0, 0.8f, 1}, {7, 0, 60, 0.71f, 1}};
  // Within a band the saturation climbs from 0.5 towards 0.8. With 29 hits, in the band from 10 to
  // 30, it is 0.5 + 0.3 * 19 / 20 = 0.785. Hits are whole: 39 points at power 4 count as 9, giving
  // 0.77 just like 9 at power 1. A power of 0 is treated as 1, so 7 points give 0.71.
  for (const auto& c : cases) {
    const engine::Color col = BlockWidget::ColorFor(c.n, c.power);
    EXPECT_NEAR(Hue(col), c.hue, 0.5f) << c.n << "/" << c.power;
    EXPECT_NEAR(Saturation(col), c.sat, 0.002f) << c.n << "/" << c.power;
    EXPECT_NEAR(Value(col), c.val, 0.002f) << c.n << "/" << c.power;
    EXPECT_FLOAT_EQ(col.a, 1.f);
  }
}

using BlockTest = PiecesFixture;

TEST_F(BlockTest, ABallHitTakesTheSmallerOfNumberAndPower) {
  struct { int64_t number; int power; int64_t left; int64_t score; bool broken; } cases[] = {
      {10, 1, 9, 1, false}, {10, 4, 6, 4, false}, {3, 5, 0, 3, true}, {1, 1, 0, 1, true}};
  // Each case gets its own column, so a block that survived an earlier case does not share a cell
  // with the next one.
  int col = 0;
  for (const auto& c : cases) {
    game->ballPower = c.power;
    game->ResetGameData();
    BlockWidget* b = PlaceBlock(col++, 3, c.number);
    // Both readings come after the block is placed, so the differences hold just the hit: 10
    // points at power 4 lose 4, while 3 points at power 5 lose 3.
    const int64_t score0 = Score();
    const int64_t hp0 = game->TotalHp();
    ShootAt(b->gameObject().position());
    ASSERT_TRUE(RunUntil([&] { return game->GetCombo() > 0; }, 2.f)) << c.number;
    EXPECT_EQ(game->GetCombo(), 1);
    EXPECT_EQ(Score() - score0, c.score);
    EXPECT_EQ(hp0 - game->TotalHp(), c.score);
    if (c.broken) {
      EXPECT_FALSE(b->gameObject().activeSelf());
      EXPECT_TRUE(InPool(Game::cacheSquareBlocks, b));
      EXPECT_FALSE(Live(b));
      EXPECT_EQ(game->GetDestroyBall(), 1);
      EXPECT_EQ(b->number, 0);
    } else {
      EXPECT_TRUE(b->gameObject().activeSelf());
      EXPECT_EQ(b->number, c.left);
      EXPECT_EQ(b->labText->text, BlockWidget::FormatNumber(c.left));
      EXPECT_EQ(game->GetDestroyBall(), 0);
    }
  }
}

TEST_F(BlockTest, AHitPausesRotationForTwoSecondsAndPlaysTheSquash) {
  BlockWidget* b = PlaceBlock(2, 3, 50);
  b->rotateType = BlockWidget::RotateType::Left;
  b->rotate = 1.f;
  Frames(10);
  // Ten frames at rotate 1 turn the sprite by ten degrees.
  const float before = b->mSprite->localEulerAngles().z;
  EXPECT_NEAR(before, 10.f, 1e-3f);

  // One contact per ball: each ball is taken off the board right after its hit.
  auto hitOnce = [&](int comboAfter) {
    DotWidget* ball = ShootAt(b->gameObject().position());
    const bool hit = RunUntil([&] { return game->GetCombo() == comboAfter; }, 2.f);
    ball->Clear(false);
    return hit;
  };
  ASSERT_TRUE(hitOnce(1));
  EXPECT_FALSE(b->rotateStatus());
  EXPECT_TRUE(b->mashAnimator->IsInState(MashAnimator::kHit));
  const float paused = b->mSprite->localEulerAngles().z;
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(b->mSprite->localEulerAngles().z, paused);
  EXPECT_FALSE(b->mashAnimator->IsInState(MashAnimator::kHit));
  // A second contact in the pause starts the two seconds again.
  ASSERT_TRUE(hitOnce(2));
  // By now the first hit lies at least three seconds back, so rotation can still be off only
  // because the second hit restarted the pause. The further 0.6 s brings the time since that hit
  // to 2.1 s.
  Seconds(1.5f);
  EXPECT_FALSE(b->rotateStatus());
  Seconds(0.6f);
  EXPECT_TRUE(b->rotateStatus());
  Frames(2);
  EXPECT_GT(std::fabs(b->mSprite->localEulerAngles().z - paused), 0.5f);
}

TEST_F(BlockTest, ContactsFromAnythingButABallAreIgnored) {
  BlockWidget* b = PlaceBlock(1, 3, 5);
  // A bare object without a ball component, passed straight to the contact handler so that no
  // physics step is involved.
  engine::SceneObject* stone = engine->scene().Create("bounce");
  b->OnBallContact(*stone);
  EXPECT_EQ(b->number, 5);
  EXPECT_EQ(game->GetCombo(), 0);
}

TEST_F(BlockTest, ArrivingOnTheLastRowWarnsThenDies) {
  const int last = game->Rows() - 1;
  const engine::Vec2 cell{2, static_cast<float>(last - 1)};
  const engine::Vec2 below = game->GetTargetPos(cell, false);
  BlockWidget* b = game->NewBlock(game->blocksParent, BlockWidget::BlockType::CIRCLE, below);
  game->liveBlock.push_back(b);
  b->UpdateNumber(9);

  struct Step { int row; BlockWidget::BlockStatus after; } steps[] = {
      {last - 1, BlockWidget::BlockStatus::LIVE},  // arrival below the last row changes nothing
      {last, BlockWidget::BlockStatus::READY_TO_DIE},
      {last, BlockWidget::BlockStatus::DIE},       // the same cell again: a second completed move
      {last, BlockWidget::BlockStatus::DIE}};
  for (const auto& s : steps) {
    const engine::Vec2 to{2, static_cast<float>(s.row)};
    const engine::Vec2 at = game->GetTargetPos(to, false);
    b->GotoTarget(to, {at.x, at.y, 0}, true);
    // The move counts as soon as it is ordered, before a frame has run, even when the block
    // already stands on the target cell.
    EXPECT_EQ(game->MovingBlockCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return !b->isMoving(); }, 3.f));
    EXPECT_EQ(b->status, s.after) << s.row;
    EXPECT_EQ(game->MovingBlockCount(), 0);
    EXPECT_FLOAT_EQ(b->gameObject().localPosition().x, at.x);
    EXPECT_FLOAT_EQ(b->gameObject().localPosition().y, at.y);
  }
  // Back in the pool the block forgets its fate.
  b->Clear(false);
  EXPECT_EQ(b->status, BlockWidget::BlockStatus::LIVE);
}

TEST_F(BlockTest, ABlockClearedMidMoveStopsCountingAsMoving) {
  BlockWidget* b = PlaceBlock(1, 0, 4);
  const engine::Vec2 to{1, 5};
  const engine::Vec2 at = game->GetTargetPos(to, false);
  b->GotoTarget(to, {at.x, at.y, 0}, true);
  Frames(3);
  ASSERT_EQ(game->MovingBlockCount(), 1);
  b->Clear(false);
  EXPECT_EQ(game->MovingBlockCount(), 0);
  // Reused from the pool it counts its next journey once.
  BlockWidget* again = nullptr;
  // The queue length bounds the search, so the test does not depend on the order in which the pool
  // hands blocks out.
  const size_t queued = Game::cacheSquareBlocks.size();
  for (size_t i = 0; again != b && i < queued; ++i)
    again = game->NewBlock(game->blocksParent, BlockWidget::BlockType::SQUARE, at);
  ASSERT_EQ(again, b);
  // The target lies one unit beside the block's new position, so there is a real distance to
  // cover. A moving state left over from the cut-off journey would upset the count of one.
  again->GotoTarget(to, {at.x + 1, at.y, 0}, true);
  EXPECT_EQ(game->MovingBlockCount(), 1);
  ASSERT_TRUE(RunUntil([&] { return game->MovingBlockCount() == 0; }, 2.f));
}

TEST_F(BlockTest, ASpecialBlockHitToZeroBlastsAndDropsNothing) {
  // Raised before the hit, so that the unchanged diamond count at the end is not merely the result
  // of a low rate.
  pool.SetDiamondrate(100);
  const int diamonds = GameUser::Instance().GetDiamond();
  BlockWidget* boom = PlaceBlock(3, 3, 1, BlockWidget::SpecialType::BOOM);
  ShootAt(boom->gameObject().position());
  ASSERT_TRUE(RunUntil([&] { return !boom->gameObject().activeSelf(); }, 2.f));
  EXPECT_TRUE(boom->hasBlast);
  EXPECT_EQ(game->BoomStatus, 1);
  EXPECT_EQ(game->GetDestroyBall(), 1);
  EXPECT_EQ(GameUser::Instance().GetDiamond(), diamonds);
}
