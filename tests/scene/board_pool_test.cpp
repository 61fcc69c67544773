/*
 * Checks that balls and blocks go back to the pools on Game and are handed out again in a fresh
 * state. Clear or RecycleDot and RecycleBlocks put a piece in, NewDot and NewBlock take one out,
 * and the scene's createdCount shows whether an object had to be built instead. The last test
 * empties a whole board with GameInit and then starts a second game from what was pooled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/DotBallData.h"
#include "data/Res.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/DotWidget.h"
#include "game/GameFixture.h"
#include "game/pieces/BlockWidget.h"

namespace {

// Counts how often a piece is queued. More than one entry would let the pool hand the same object
// out twice.
template <class T>
size_t Count(const std::deque<T*>& pool, const T* piece) {
  return static_cast<size_t>(std::count(pool.begin(), pool.end(), piece));
}

TEST_F(GameFixture, PooledBallIsReusedWithTheCurrentSkin) {
  StartGame();
  const auto& skins = game->dotSource->dataArray;
  ASSERT_GE(skins.size(), 2u);
  game->GetBallDataBuyId(skins[0].Id());
  DotWidget* dot = game->NewDot(game->dotsParent, {0, 0}, false);
  ASSERT_NE(dot, nullptr);
  // Makes the ball differ from a new one before it is pooled, so the checks on isDouble and scale
  // prove that NewDot resets it.
  dot->DoubleSize();
  dot->Clear(false);
  game->RecycleDot(dot);  // a second return queues nothing
  EXPECT_EQ(Count(Game::cacheDots, dot), 1u);

  const DotBallData& other = skins[1];
  game->GetBallDataBuyId(other.Id());
  // Read after the first ball exists, so only an object created by the second NewDot would raise
  // it.
  const uint64_t created = engine->scene().createdCount();
  DotWidget* again = game->NewDot(game->dotsParent, {10, 20}, false);
  EXPECT_EQ(again, dot) << "the oldest pooled ball is handed out";
  EXPECT_EQ(engine->scene().createdCount(), created) << "no object is created while the pool has one";
  EXPECT_EQ(Count(Game::cacheDots, dot), 0u);
  EXPECT_EQ(again->gameObject().name(), "dot");
  EXPECT_EQ(again->spriteRenderer->sprite,
            engine->Get<engine::Resources>()->LoadSprite(std::string(Res::BALLS_GAME) + other.Icon()));
  EXPECT_FLOAT_EQ(again->mRigidbody->gravityScale(), other.Gravity());
  EXPECT_FLOAT_EQ(again->mRigidbody->drag(), other.Lineardrag());
  EXPECT_FALSE(again->isDouble);
  EXPECT_FLOAT_EQ(again->gameObject().localScale().x, 1.f) << "a ball pooled as double comes back normal";
  EXPECT_EQ(again->mStatus, DotWidget::DotStatus::CAGE);
  EXPECT_FLOAT_EQ(again->mPos.x, 10.f);
}

TEST_F(GameFixture, BlockRecycledTwiceIsPooledOnce) {
  StartGame();
  BlockWidget* block = game->liveBlock.front();
  // Each shape has its own pool, and a type that is none of the first three falls through to the
  // pentagon pool.
  auto& pool = block->mType == BlockWidget::BlockType::SQUARE   ? Game::cacheSquareBlocks
               : block->mType == BlockWidget::BlockType::CIRCLE ? Game::cacheCircleBlocks
               : block->mType == BlockWidget::BlockType::TRIANGLE ? Game::cacheTriangleBlocks
                                                                  : Game::cachePentagonBlocks;
  block->Clear(false);
  game->RecycleBlocks(block);
  EXPECT_EQ(Count(pool, block), 1u);
  EXPECT_EQ(std::count(game->liveBlock.begin(), game->liveBlock.end(), block), 0);
  // Asking for the same type reaches the pool the block has just entered, so the same pointer must
  // come back.
  BlockWidget* reused = game->NewBlock(game->blocksParent, block->mType, {0, 0});
  EXPECT_EQ(reused, block);
  EXPECT_EQ(reused->sType, BlockWidget::SpecialType::NORMAL);
  EXPECT_EQ(reused->status, BlockWidget::BlockStatus::LIVE);
}

TEST_F(GameFixture, ClearingTheBoardPoolsEveryPiece) {
  StartGame();
  const size_t blocks = game->liveBlock.size();
  const size_t balls = game->topWidget->dotsPrepareList.size();
  // The block pools may already hold pieces, so the check below is on their growth by the number
  // of live blocks.
  const size_t pooledBlocks = Game::cacheSquareBlocks.size() + Game::cacheCircleBlocks.size() +
                              Game::cacheTriangleBlocks.size() + Game::cachePentagonBlocks.size();
  game->GameInit();
  EXPECT_TRUE(game->liveBlock.empty());
  EXPECT_TRUE(game->liveProps.empty());
  EXPECT_EQ(game->topWidget->ReadyCount(), 0);
  EXPECT_EQ(Game::cacheSquareBlocks.size() + Game::cacheCircleBlocks.size() + Game::cacheTriangleBlocks.size() +
                Game::cachePentagonBlocks.size(),
            pooledBlocks + blocks);
  // Compared with the waiting balls alone, so this holds only if the ball pool was empty before
  // GameInit.
  EXPECT_EQ(Game::cacheDots.size(), balls);
  std::vector<Widget*> active;
  game->gameObject().GetComponentsInChildren<Widget>(active, false);
  for (Widget* w : active) {
    EXPECT_TRUE(dynamic_cast<BlockWidget*>(w) == nullptr && dynamic_cast<DotWidget*>(w) == nullptr)
        << "a piece is still on the board";
  }
  // A second game takes its opening board from the pools as far as they reach.
  const uint64_t created = engine->scene().createdCount();
  game->GameStart();
  game->GameImport();
  // A bound rather than an exact count, since the pools may not cover the new board: at most 8 new
  // objects per live block, so 10 blocks allow up to 80.
  EXPECT_LT(engine->scene().createdCount() - created, game->liveBlock.size() * 8 + 1);
}

}  // namespace
