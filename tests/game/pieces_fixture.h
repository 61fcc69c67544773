#pragma once
// The real board with the real main panel, started and then emptied, so a test lays out exactly the
// pieces it needs and lets real balls and real physics do the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "data/GamePoolData.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/DotWidget.h"
#include "game/GameSingle.h"
#include "game/pieces/BlockWidget.h"
#include "game/pieces/PropsWidget.h"
#include "scene/MainPanelScene.h"
#include "storage/GameUser.h"
#include "game/GameFixture.h"
#include "ui/panels/GamePanel.h"

class PiecesFixture : public GameFixture {
 protected:
  GamePanel* panel = nullptr;
  GamePoolData pool;  // the committed difficulty row, with the diamond chance under the test's control

  void SetUp() override {
    GameFixture::SetUp();
    panel = BuildMainPanel(*engine, *canvas);
    ASSERT_NE(panel, nullptr);
    panel->gameObject().SetActive(true);
    Seconds(0.3f);  // the panel starts a game 0.1 s after it opens
    ASSERT_EQ(game->status, PLAYSTATUS::RUN);
    game->GameClear(false);
    Frames(1);
    pool = *game->gamePoolData;
    pool.SetDiamondrate(0);
    game->gamePoolData = &pool;
    game->ResetGameData();
    game->LineHitCount = game->BoomHitCount = game->RandomHitCount = 0;
  }

  // A block standing still in a cell of the board.
  BlockWidget* PlaceBlock(int col, int row, int64_t number,
                          BlockWidget::SpecialType special = BlockWidget::SpecialType::NORMAL,
                          BlockWidget::BlockType shape = BlockWidget::BlockType::SQUARE, float angle = 0,
                          bool halfRow = false) {
    const engine::Vec2 cell{static_cast<float>(col), static_cast<float>(row)};
    const engine::Vec2 at = game->GetTargetPos(cell, halfRow);
    BlockWidget* b = game->NewBlock(game->blocksParent, shape, at);
    EXPECT_NE(b, nullptr);
    if (!b) return nullptr;
    b->isHalfRow = halfRow;
    b->GotoTarget(cell, {at.x, at.y, 0}, false);
    b->UpdateNumber(number);
    b->UpdateSpecialType(special);
    b->mSprite->SetLocalEulerAngles({0, 0, angle});
    game->liveBlock.push_back(b);
    return b;
  }

  // A real ball in free flight, launched from a point above target towards it.
  DotWidget* ShootAt(engine::Vec3 targetWorld, float fromAbove = 1.2f, float speed = 8.f) {
    const engine::Vec2 start{targetWorld.x, targetWorld.y + fromAbove};
    const engine::Vec2 local = game->dotsParent->InverseTransformPoint(start);
    DotWidget* ball = game->NewDot(game->dotsParent, local, false);
    EXPECT_NE(ball, nullptr);
    if (!ball) return nullptr;
    ball->mStatus = DotWidget::DotStatus::FREE;
    ball->SwitchRigidbody(true, false);
    ball->SwitchShotLayer(false);
    ball->SetGravity(0);
    ball->Force({0, -speed}, false);
    return ball;
  }

  template <class T>
  static bool InPool(const std::deque<T*>& pool, const T* piece) {
    return std::find(pool.begin(), pool.end(), piece) != pool.end();
  }
  bool Live(const BlockWidget* b) const {
    return std::find(game->liveBlock.begin(), game->liveBlock.end(), b) != game->liveBlock.end();
  }
  int64_t Score() const { return panel->targetScore; }
};
