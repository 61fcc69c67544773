#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/DotWidget.h"
#include "game/GameFixture.h"
#include "game/pieces/BlockWidget.h"
#include "game/pieces/PropsWidget.h"

namespace {

using Status = PLAYSTATUS;

TEST_F(GameFixture, TouchesReachTheBoardOnlyWhileRunning) {
  StartGame();
  Seconds(1.f);
  struct { Status status; bool fires; } cases[] = {{Status::NONE, false}, {Status::STOP, false}, {Status::RUN, true}};
  for (const auto& c : cases) {
    game->status = c.status;
    game->topWidget->SwitchEmiter(false);
    Touch(engine::TouchPhase::Began, {1.f, -3.f});
    Frames(1);
    Touch(engine::TouchPhase::Moved, {1.5f, -3.f});
    Frames(1);
    EXPECT_EQ(game->topWidget->dotEmiter->activeSelf(), c.fires) << "aim shown, status " << static_cast<int>(c.status);
    Touch(engine::TouchPhase::Ended, {1.5f, -3.f});
    Frames(1);
    EXPECT_EQ(game->topWidget->isShot, c.fires) << "fired, status " << static_cast<int>(c.status);
  }
}

TEST_F(GameFixture, TapWithoutMovingFiresStraightDown) {
  StartGame();
  Seconds(1.f);
  Touch(engine::TouchPhase::Began, {2.f, -3.f});
  Frames(1);
  Touch(engine::TouchPhase::Ended, {2.f, -3.f});
  Frames(1);
  ASSERT_TRUE(game->topWidget->isShot);
  EXPECT_NEAR(game->topWidget->power.x, 0.f, 1e-4f);
  EXPECT_NEAR(game->topWidget->power.y, -game->force, 1e-3f);
}

TEST_F(GameFixture, AimFollowsTheFingerAndSaturates) {
  StartGame();
  Seconds(1.f);
  struct { float x; float rot; } cases[] = {{0.f, 270.f}, {-50.f, 190.f}, {50.f, 350.f}};
  for (const auto& c : cases) {
    game->HoldTouch({c.x, -2.f, 0});
    EXPECT_NEAR(std::fmod(game->topWidget->EmiterRotation() + 270.f, 360.f), c.rot, 0.05f) << c.x;
  }
}

TEST_F(GameFixture, VolleyReleasesOneBallPerTenthAndEndsWhenAllAreBack) {
  StartGame();
  game->AddExtraBalls(4);  // five balls in all
  ASSERT_EQ(game->controlBalls, 5);
  Seconds(1.f);
  const int64_t rollBefore = game->rollNumber;
  Fire(0.4f);
  ASSERT_TRUE(game->topWidget->isShot);

  // Frame numbers at which the ready queue shrinks: one ball each, at least 0.1 s apart.
  std::vector<int64_t> releases;
  size_t ready = game->topWidget->dotsPrepareList.size();
  while (!game->topWidget->dotsPrepareList.empty() && releases.size() < 10) {
    Frames(1);
    size_t now = game->topWidget->dotsPrepareList.size();
    if (now < ready) {
      EXPECT_EQ(ready - now, 1u) << "one ball per release";
      releases.push_back(engine->time().frameCount());
    }
    ready = now;
  }
  ASSERT_EQ(releases.size(), 5u);
  for (size_t i = 1; i < releases.size(); ++i) EXPECT_GE(releases[i] - releases[i - 1], 6) << i;

  ASSERT_TRUE(RunUntil([&] { return !game->topWidget->isShot; }, 180.f)) << "the volley must end";
  EXPECT_EQ(game->topWidget->ReadyCount(), game->controlBalls);
  EXPECT_EQ(game->topWidget->SecondCount(), 0);
  EXPECT_EQ(game->rollNumber, rollBefore + 1) << "the round advanced and a row was generated";
  for (DotWidget* d : game->topWidget->dotsPrepareList) {
    EXPECT_TRUE(d->acceptShoot);
    EXPECT_FALSE(d->IsSimulated());
  }
}

TEST_F(GameFixture, RoundTransitionMovesEveryPieceUpAndBringsARow) {
  StartGame();
  ASSERT_TRUE(RunUntil([&] { return game->MovingBlockCount() == 0; }, 10.f));
  struct Before { BlockWidget* b; float row; };
  std::vector<Before> before;
  for (BlockWidget* b : game->liveBlock) before.push_back({b, b->mColRow.y});
  const int64_t roll = game->rollNumber;

  game->NextRound();
  EXPECT_TRUE(game->lockTouch);
  for (const auto& e : before) EXPECT_FLOAT_EQ(e.b->mColRow.y, e.row + 1.f);
  EXPECT_EQ(game->rollNumber, roll + 1);
  int inEntryRow = 0;
  for (BlockWidget* b : game->liveBlock) inEntryRow += b->mColRow.y == 0.f;
  for (PropsWidget* p : game->liveProps) inEntryRow += p->mColRow.y == 0.f;
  EXPECT_GE(inEntryRow, 1);
  Seconds(0.2f);
  EXPECT_FALSE(game->lockTouch) << "0.1 s later the end-of-game test unlocks aiming";
  ASSERT_TRUE(RunUntil([&] { return game->MovingBlockCount() == 0; }, 10.f));
  for (const auto& e : before) {
    engine::Vec2 cell = game->GetTargetPos(e.b->mColRow, e.b->isHalfRow);
    EXPECT_NEAR(e.b->gameObject().localPosition().y, cell.y, 1e-3f);
  }
}

TEST_F(GameFixture, PickupPastTheLastRowShrinksAway) {
  StartGame();
  PropsWidget* prop = game->NewProps(game->blocksParent, PropsWidget::PropsType::EXTRA_DOT, {0, 0});
  ASSERT_NE(prop, nullptr);
  engine::Vec2 cell{1, static_cast<float>(game->Rows() - 1)};
  engine::Vec2 at = game->GetTargetPos(cell, false);
  prop->GotoTarget(cell, {at.x, at.y, 0}, false);
  game->liveProps.push_back(prop);
  game->NextRound();
  EXPECT_FALSE(prop->isActive) << "no longer collectable";
  Seconds(0.6f);
  EXPECT_FALSE(prop->gameObject().activeSelf());
  EXPECT_EQ(std::count(game->liveProps.begin(), game->liveProps.end(), prop), 0);
}

}  // namespace
