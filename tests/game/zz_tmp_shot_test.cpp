/*
 * Draws the board's pieces with real pixels and writes five screenshots to /tmp to be looked at by
 * eye; the only check is that the engine could be made. Blocks, two pickups and a diamond are laid
 * out on a cleared board, then the LINE, RANDOM and BOOM blocks are set off in turn with pictures
 * taken in between.
 */
#include <gtest/gtest.h>
#include "app/Bootstrap.h"
#include "data/TuningData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "game/GameSingle.h"
#include "game/utils.h"
#include "game/pieces/BlockWidget.h"
#include "game/pieces/PropsWidget.h"
#include "game/pieces/DiamondWidget.h"
#include "scene/GameScene.h"

TEST(TmpShot, Pieces) {
  RunOptions o = TestRunOptions("/tmp/tmpshot", 3);
  // A screenshot needs a renderer that really draws.
  o.nullRenderer = false;
  std::string err;
  auto e = MakeEngine(o, err);
  ASSERT_TRUE(e) << err;
  utils::SetScreenSize(720, 1280);
  TuningData::LoadAll(TuningData::DefaultAssetsDir());
  auto parts = BuildGameScene(*e);
  GameSingle* g = parts.game;
  e->RunFrames(20);
  g->GameClear(false);
  auto place = [&](int col, int row, int64_t n, BlockWidget::SpecialType s, int shape, float ang) {
    engine::Vec2 cell{float(col), float(row)};
    auto at = g->GetTargetPos(cell, false);
    auto* b = g->NewBlock(g->blocksParent, static_cast<BlockWidget::BlockType>(shape), at);
    b->GotoTarget(cell, {at.x, at.y, 0}, false);
    b->UpdateNumber(n);
    b->UpdateSpecialType(s);
    // Only the sprite is turned; the block's own object keeps its rotation.
    b->mSprite->SetLocalEulerAngles({0, 0, ang});
    g->liveBlock.push_back(b);
    return b;
  };
  using S = BlockWidget::SpecialType;
  auto* line = place(0, 2, 5, S::LINE, 0, 15);
  place(1, 2, 15, S::NORMAL, 1, 0);
  place(2, 2, 50, S::NORMAL, 2, 10);
  place(3, 2, 120, S::NORMAL, 3, -20);
  place(4, 2, 500, S::NORMAL, 0, 30);
  place(5, 2, 1500, S::NORMAL, 1, 0);
  auto* boom = place(1, 4, 3, S::BOOM, 0, 0);
  auto* rnd = place(3, 4, 7, S::RANDOM, 2, 0);
  place(4, 5, 2500000, S::NORMAL, 3, 0);
  place(0, 6, 9, S::NORMAL, 1, 0);
  place(2, 6, 30, S::NORMAL, 0, 0);
  // Row 4 already holds blocks in columns 1 and 3, so the pickups take columns 5 and 2 and the
  // diamond below takes column 0.
  for (auto [t, c] : {std::pair{PropsWidget::PropsType::EXTRA_DOT, 5}, std::pair{PropsWidget::PropsType::DOUBLE, 2}}) {
    engine::Vec2 cell{float(c), 4};
    auto at = g->GetTargetPos(cell, false);
    auto* p = g->NewProps(g->blocksParent, t, at);
    p->GotoTarget(cell, {at.x, at.y, 0}, false);
  }
  {
    engine::Vec2 cell{0, 4};
    auto at = g->GetTargetPos(cell, false);
    auto w = g->blocksParent->TransformPoint(at);
    auto* d = g->NewDiamondWidget(g->blocksParent, {w.x, w.y, 0});
    d->GotoTarget(cell, {at.x, at.y, 0});
  }
  e->RunFrames(30);
  e->Get<engine::RenderSystem>()->renderer().Screenshot("/tmp/p1.png");
  // The blasts are called directly, so no ball is needed. The frame counts choose the moment
  // shown: 6 frames after LINE, 45 after RANDOM, then 12 and 52 after BOOM.
  line->SpecialBlockBlast();
  e->RunFrames(6);
  e->Get<engine::RenderSystem>()->renderer().Screenshot("/tmp/p2.png");
  rnd->SpecialBlockBlast();
  e->RunFrames(45);
  e->Get<engine::RenderSystem>()->renderer().Screenshot("/tmp/p3.png");
  boom->SpecialBlockBlast();
  e->RunFrames(12);
  e->Get<engine::RenderSystem>()->renderer().Screenshot("/tmp/p4.png");
  e->RunFrames(40);
  e->Get<engine::RenderSystem>()->renderer().Screenshot("/tmp/p5.png");
}
