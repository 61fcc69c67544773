/*
 * Sends real balls into pickups, blocks and a board diamond and checks what the player gains: more
 * balls, a changed ball size, diamonds and the floating text. The tests place pieces through the
 * fixture or PlaceProp, launch a ball with ShootAt and step the game until the touched piece's
 * object goes inactive. After that they look at the counters, the live lists and the pools the
 * pieces return to. Balances carry over from case to case, so they are compared with a value read
 * just before the shot.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/pieces/AnimWidget.h"
#include "game/pieces/DiamondWidget.h"
#include "game/pieces/PieceText.h"
#include "game/pieces/TextWidget.h"
#include "game/pieces_fixture.h"
#include "storage/Storage.h"

namespace {

// The floating texts on the board right now.
std::vector<TextWidget*> Texts(GameSingle* game) {
  std::vector<TextWidget*> out;
  game->textParent->GetComponentsInChildren(out, false);
  return out;
}

}  // namespace

class PickupTest : public PiecesFixture {
 protected:
  // Creates the pickup at the cell's position and gives it the same spot as its target, so it
  // stands still. It is put into liveProps here, so that a test can later see it leave that list.
  PropsWidget* PlaceProp(PropsWidget::PropsType type, int col, int row) {
    const engine::Vec2 cell{static_cast<float>(col), static_cast<float>(row)};
    const engine::Vec2 at = game->GetTargetPos(cell, false);
    PropsWidget* p = game->NewProps(game->blocksParent, type, at);
    EXPECT_NE(p, nullptr);
    p->GotoTarget(cell, {at.x, at.y, 0}, false);
    game->liveProps.push_back(p);
    return p;
  }
};

TEST_F(PickupTest, ABallPassingThroughAPickupCollectsItOnce) {
  // DOUBLE works as a toggle: a normal ball becomes double and adds no balls, while a ball that is
  // already double goes back to normal and adds 2 to controlBalls. EXTRA_DOT adds 1 and leaves the
  // size alone.
  struct Case { PropsWidget::PropsType type; bool ballWasDouble; bool ballIsDouble; int added; const char* key; } cases[] = {
      {PropsWidget::PropsType::EXTRA_DOT, false, false, 1, "add_ball"},
      {PropsWidget::PropsType::EXTRA_DOT, true, true, 1, "add_ball"},
      {PropsWidget::PropsType::DOUBLE, false, true, 0, "Language_35"},
      {PropsWidget::PropsType::DOUBLE, true, false, 2, "Language_35"}};
  int col = 0;
  for (const auto& c : cases) {
    PropsWidget* prop = PlaceProp(c.type, col++, 4);
    const int balls = game->controlBalls;
    DotWidget* ball = ShootAt(prop->gameObject().position());
    // No frame has run since the launch, so the ball is already double when it reaches the pickup.
    if (c.ballWasDouble) ball->DoubleSize();
    ASSERT_TRUE(RunUntil([&] { return !prop->gameObject().activeSelf(); }, 2.f)) << static_cast<int>(c.type);
    EXPECT_EQ(ball->isDouble, c.ballIsDouble);
    EXPECT_EQ(game->controlBalls - balls, c.added);
    EXPECT_TRUE(InPool(Game::cacheProps, prop));
    EXPECT_TRUE(game->liveProps.empty());
    bool shown = false;
    for (TextWidget* t : Texts(game)) shown |= t->text->text == PieceText::Get(c.key);
    EXPECT_TRUE(shown) << c.key;
    // The ball is taken away before the next case, or it could fly on into the pickup placed there
    // and change the count.
    ball->Clear(false);
  }
}

TEST_F(PickupTest, AShrinkingPickupCannotBeCollected) {
  PropsWidget* prop = PlaceProp(PropsWidget::PropsType::EXTRA_DOT, 2, 4);
  prop->PlayGoneScale(0);
  const int balls = game->controlBalls;
  // From 0.6 above at speed 8 the ball needs about 0.075 s to reach the pickup, well inside the
  // 0.3 s in which it is still active. The unchanged count therefore comes from the shrinking, not
  // from a miss.
  ShootAt(prop->gameObject().position(), 0.6f);
  Seconds(0.3f);
  EXPECT_TRUE(prop->gameObject().activeSelf());
  EXPECT_EQ(game->controlBalls, balls);
  Seconds(0.25f);
  EXPECT_FALSE(prop->gameObject().activeSelf());
  EXPECT_TRUE(InPool(Game::cacheProps, prop));
  EXPECT_EQ(game->controlBalls, balls);
}

TEST_F(PickupTest, DiamondDropsFollowTheRateAndTheCoinFliesInRealTime) {
  // Rate 0 must give nothing and rate 100 must give one diamond for the block. The last case
  // repeats this with the game running five times faster.
  struct Case { float rate; float timeScale; int credited; } cases[] = {{0, 1, 0}, {100, 1, 1}, {100, 5, 1}};
  int col = 0;
  for (const auto& c : cases) {
    pool.SetDiamondrate(c.rate);
    engine->time().timeScale = c.timeScale;
    const int before = GameUser::Instance().GetDiamond();
    BlockWidget* b = PlaceBlock(col++, 3, 1);
    DotWidget* ball = ShootAt(b->gameObject().position());
    ASSERT_TRUE(RunUntil([&] { return !b->gameObject().activeSelf(); }, 2.f));
    ball->Clear(false);
    // The diamond is credited when the block breaks, before its coin has flown to the counter.
    EXPECT_EQ(GameUser::Instance().GetDiamond() - before, c.credited) << c.rate;
    std::vector<AnimWidget*> coins;
    game->textParent->GetComponentsInChildren(coins, false);
    ASSERT_EQ(static_cast<int>(coins.size()), c.credited);
    if (!c.credited) continue;
    AnimWidget* coin = coins[0];
    // The coin has to vanish between 1.2 and 1.4 s at both time scales. If its flight followed the
    // game's speed, scale 5 would end it after about 0.28 s and the next check would fail.
    Seconds(1.2f);
    EXPECT_TRUE(coin->gameObject().activeSelf()) << "time scale " << c.timeScale;
    ASSERT_TRUE(RunUntil([&] { return !coin->gameObject().activeSelf(); }, 0.2f)) << "time scale " << c.timeScale;
    const engine::Vec3 at = coin->gameObject().position(), target = panel->coinImage->position();
    EXPECT_NEAR(at.x, target.x, 1e-3f);
    EXPECT_NEAR(at.y, target.y, 1e-3f);
    EXPECT_TRUE(InPool(Game::cacheAnims, coin));
  }
  // The loop leaves the scale at 5, so normal speed is put back here.
  engine->time().timeScale = 1;
}

TEST_F(PickupTest, BlocksTakenByABlastDropDiamondsTheBlastingBlockDoesNot) {
  pool.SetDiamondrate(100);
  const int before = GameUser::Instance().GetDiamond();
  BlockWidget* line = PlaceBlock(0, 3, 1, BlockWidget::SpecialType::LINE);
  // These two need more than one hit, so the blast along row 3 is what removes them. Three blocks
  // vanish at a rate of 100, yet only 2 diamonds are credited.
  PlaceBlock(2, 3, 5);
  PlaceBlock(4, 3, 5);
  ShootAt(line->gameObject().position());
  ASSERT_TRUE(RunUntil([&] { return game->liveBlock.empty(); }, 2.f));
  EXPECT_EQ(GameUser::Instance().GetDiamond() - before, 2);
}

TEST_F(PickupTest, ABoardDiamondIsCollectedByTouchAndSavedAtOnce) {
  const engine::Vec2 cell{3, 4};
  const engine::Vec2 at = game->GetTargetPos(cell, false);
  // NewDiamondWidget is given a world position, while GotoTarget takes one local to blocksParent.
  const engine::Vec2 world = game->blocksParent->TransformPoint(at);
  DiamondWidget* d = game->NewDiamondWidget(game->blocksParent, {world.x, world.y, 0});
  ASSERT_NE(d, nullptr);
  d->GotoTarget(cell, {at.x, at.y, 0});
  game->liveDiamonds.push_back(d);
  // ShootAt reads the target's position once, so the diamond must have stopped moving before the
  // ball is aimed.
  ASSERT_TRUE(RunUntil([&] { return !d->isMoving(); }, 2.f));
  const int before = GameUser::Instance().GetDiamond();

  DotWidget* ball = ShootAt(d->gameObject().position());
  ASSERT_TRUE(RunUntil([&] { return !d->gameObject().activeSelf(); }, 2.f));
  EXPECT_EQ(GameUser::Instance().GetDiamond(), before + 1);
  EXPECT_TRUE(InPool(Game::cacheDiamonds, d));
  EXPECT_TRUE(game->liveDiamonds.empty());
  // Nothing in the test asks for a save, so the new balance can be read from Storage only if
  // collecting the diamond wrote it.
  GameUser stored;
  ASSERT_TRUE(GameUser::FromJsonText(Storage::ReadConfig(Storage::TypeInfos, ""), stored));
  EXPECT_EQ(stored.diamond, before + 1);
  // The "+1" text with the diamond picture.
  bool plusOne = false;
  for (TextWidget* t : Texts(game))
    if (t->text->text == TextWidget::kDiamondText) plusOne = t->image->gameObject().activeSelf();
  EXPECT_TRUE(plusOne);
  (void)ball;
}
