/*
 * Plays short stretches of a running game through simulated touches and counted frames, and checks
 * the launcher, the round change, pickups at the board's end and the catch sound. Balls wait in
 * topWidget's dotsPrepareList; a shot sets isShot and lets them out one at a time. SecondCount
 * tallies the balls caught at the bottom, and isShot drops once the volley is over, with the list
 * full again and the round advanced. StartGame has to come before any of this, and timings are
 * counted in frames of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/AudioSystem.h"
#include "data/Res.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/DotWidget.h"
#include "game/GameFixture.h"
#include "game/pieces/BlockWidget.h"
#include "game/pieces/PropsWidget.h"
#include "game/BottomWidget.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/BoardScene.h"
#include <cmath>
#include "storage/Storage.h"

namespace {

using Status = PLAYSTATUS;

// Aimed steeply at either side, the aim line folds at the wall where the ball turns back: no dot
// that shows lies past the wall, and some dots show the way back from it.
TEST_F(GameFixture, AimDotsFoldAtTheSideWalls) {
  StartGame();
  Seconds(1.f);
  // Board units: the wall's inner face (its centre less half its thickness), then 16 units further
  // in.
  const float inner = BoardScene::kWallX - BoardScene::kWallThickness / 2 - 16.f;
  engine::SceneObject* board = game->topWidget->gameObject().parent();
  // One press serves both sides: the finger is dragged across without lifting, so no ball is fired
  // between the two checks.
  Touch(engine::TouchPhase::Began, {0.f, -3.f});
  Frames(1);
  for (const float side : {-1.f, 1.f}) {
    Touch(engine::TouchPhase::Moved, {side * 3.4f, -3.f});
    Frames(2);
    ASSERT_TRUE(game->topWidget->dotEmiter->activeSelf());
    int shown = 0, folded = 0;
    const auto& dots = game->topWidget->dotEmiterDots->children();
    for (size_t i = 0; i < dots.size(); ++i) {
      // Dots beyond the end of the line stay in the children list with their renderer off, so only
      // enabled ones count.
      if (!dots[i]->GetComponent<engine::SpriteRenderer>()->enabled()) continue;
      ++shown;
      const engine::Vec3 w = dots[i]->position();
      const engine::Vec2 p = board->InverseTransformPoint({w.x, w.y});
      EXPECT_LE(std::fabs(p.x), inner + 0.01f) << "dot " << i << " past the wall";
      // Where the dot sits on the straight line (44 units apart down the emitter).
      const engine::Vec2 straight = board->InverseTransformPoint(
          game->topWidget->dotEmiterDots->TransformPoint({0, -44.f * static_cast<float>(i + 1)}));
      // The dot itself was just checked to lie inside the wall, so an unfolded position beyond it
      // means this dot was turned back.
      if (std::fabs(straight.x) > inner) ++folded;
    }
    EXPECT_GE(folded, 1) << "the steep line reaches the wall and shows the way back";
    EXPECT_GE(shown, 3) << "the line still shows";
  }
}

TEST_F(GameFixture, TouchesReachTheBoardOnlyWhileRunning) {
  StartGame();
  Seconds(1.f);
  // RUN comes last because it alone fires, and isShot stays set afterwards.
  struct { Status status; bool fires; } cases[] = {{Status::NONE, false}, {Status::STOP, false}, {Status::RUN, true}};
  for (const auto& c : cases) {
    game->status = c.status;
    // Hides the aim line first, so what is read below comes from this case's touch.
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

// The press is off centre at x = 2, so a sideways power near zero shows that pressing alone does
// not turn the aim; it takes a move.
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
  // Adding 270 turns the emitter's angle into a direction where 270 is straight down. The far
  // touches at -50 and 50 give 190 and 350, so the aim is held at 80 degrees to either side. The
  // fmod makes -80 and 280 read the same.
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
  // At 60 frames per second 0.1 s is 6 frames.
  for (size_t i = 1; i < releases.size(); ++i) EXPECT_GE(releases[i] - releases[i - 1], 6) << i;

  ASSERT_TRUE(RunUntil([&] { return !game->topWidget->isShot; }, 180.f)) << "the volley must end";
  EXPECT_EQ(game->topWidget->ReadyCount(), game->controlBalls);
  EXPECT_EQ(game->topWidget->SecondCount(), 0);
  // No frames run between isShot dropping and this check, so the round must already have advanced
  // by then.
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
  // The row is copied because NextRound changes mColRow in place and adds the new row's blocks to
  // liveBlock.
  for (BlockWidget* b : game->liveBlock) before.push_back({b, b->mColRow.y});
  const int64_t roll = game->rollNumber;

  game->NextRound();
  EXPECT_TRUE(game->lockTouch);
  // Cells change at once inside NextRound, while the objects slide there over later frames;
  // positions are compared only after the movement ends.
  for (const auto& e : before) EXPECT_FLOAT_EQ(e.b->mColRow.y, e.row + 1.f);
  EXPECT_EQ(game->rollNumber, roll + 1);
  // Older pieces have just left row 0, so whatever stands there is new. Blocks and pickups both
  // count.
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
  // Listed by hand so that NextRound treats it as a piece in play and pushes it from row Rows() -
  // 1 to Rows(), one past the last.
  game->liveProps.push_back(prop);
  game->NextRound();
  EXPECT_FALSE(prop->isActive) << "no longer collectable";
  Seconds(0.6f);
  // The pointer is still used after the pickup has left play, which relies on its object being
  // hidden and not destroyed.
  EXPECT_FALSE(prop->gameObject().activeSelf());
  EXPECT_EQ(std::count(game->liveProps.begin(), game->liveProps.end(), prop), 0);
}

// The launcher lets one ball out every 0.1 s of game time, carrying what a frame overshoots, so the
// volley takes as long as the gaps add up to at any frame rate and in fast mode (five times as fast).
TEST_F(GameFixture, ReleaseGapCarriesOverFramesAndFastMode) {
  struct Case {
    float timeScale;
    int balls;
  } cases[] = {{1.f, 20}, {5.f, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    StartGame();
    game->AddExtraBalls(c.balls - game->controlBalls);
    Seconds(1.f);
    Fire(0.4f);
    ASSERT_TRUE(game->topWidget->isShot);
    engine->time().timeScale = c.timeScale;
    int64_t first = -1, last = -1;
    size_t ready = game->topWidget->dotsPrepareList.size();
    int released = 0;
    for (int frame = 0; frame < 600 && !game->topWidget->dotsPrepareList.empty(); ++frame) {
      engine->time().timeScale = c.timeScale;  // nothing in the volley may change it back
      Frames(1);
      const size_t now = game->topWidget->dotsPrepareList.size();
      // The sizes are unsigned, so a queue that grew would wrap to a huge difference and fail here
      // too. At five times speed a step is 0.083 s, still under one gap.
      ASSERT_LE(ready - now, 1u) << "at most one ball per step";
      if (now < ready) {
        last = engine->time().frameCount();
        if (first < 0) first = last;
        ++released;
      }
      ready = now;
    }
    ASSERT_EQ(ready, 0u) << "every ball left";
    // Balls that left during Fire, before the queue was first read, are not counted.
    ASSERT_GE(released, c.balls - 2);
    // (balls - 1) gaps of 0.1 s of game time, at 60 frames per real second.
    const double expectedFrames = (released - 1) * 0.1 * 60.0 / c.timeScale;
    // With 20 balls there are 19 gaps: 114 frames at normal speed, 22.8 at five times. If each
    // release dropped its overshoot, a fast gap would round up to 2 frames and the volley would
    // take 38.
    EXPECT_NEAR(static_cast<double>(last - first), expectedFrames, 1.5) << released << " balls";
    engine->time().timeScale = 1.f;
    ASSERT_TRUE(RunUntil([&] { return !game->topWidget->isShot; }, 180.f));
  }
}

// Every catch at the bottom bar is heard, but many catches at once make one sound per 0.06 s.
TEST_F(GameFixture, CatchesSoundTheBallUpAtMostOncePerGap) {
  Storage::Reset();
  AudioSystem::Init();
  StartGame();
  game->AddExtraBalls(29);
  Seconds(1.f);
  // A copy, since RemovePrepare shrinks the list while the loop below runs.
  std::vector<DotWidget*> flying(game->topWidget->dotsPrepareList.begin(), game->topWidget->dotsPrepareList.end());
  ASSERT_EQ(flying.size(), 30u);
  for (DotWidget* dot : flying) {  // as if released: in play, out of the launcher
    game->topWidget->RemovePrepare(dot);
    dot->SwitchRigidbody(true, false);
    dot->mStatus = DotWidget::DotStatus::FREE;
  }
  // Calls the contact handler directly, so the moment of each catch does not depend on physics.
  auto catchBall = [&](DotWidget* dot) { game->bottomWidget->OnBallContact(&dot->gameObject()); };
  for (size_t i = 0; i < 25; ++i) catchBall(flying[i]);
  EXPECT_EQ(AudioSystem::PlayingCount(Res::SFX_BALLUP), 1);
  Frames(1);
  catchBall(flying[25]);
  EXPECT_EQ(AudioSystem::PlayingCount(Res::SFX_BALLUP), 1) << "within the gap";
  // Four frames after the first sound, about 0.067 s, but only three after the silent catch, 0.05
  // s. A second sound therefore shows that the gap runs from the last sound played, not from the
  // last catch.
  Frames(3);
  catchBall(flying[26]);
  EXPECT_EQ(AudioSystem::PlayingCount(Res::SFX_BALLUP), 2) << "after the gap";
  // Silent catches still count: 25 + 1 + 1, with three balls left in play.
  EXPECT_EQ(game->topWidget->SecondCount(), 27);
  AudioSystem::Reset();
}

}  // namespace
