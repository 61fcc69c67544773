/*
 * Checks the drawn pictures of the game against the rules the play relies on. The first tests read
 * sprites straight from the resources and judge their pixels: clear borders, blocks that fill
 * their colliders and no more, ball skins that differ. The last two start a game and look at live
 * pieces instead, to see that a block's halo and a ball's trail follow the picture they belong to.
 * Shape numbers 0 to 3 index the block pictures and outlines alike, with 1 as the circle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/BallLook.h"
#include "data/Res.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "game/DotWidget.h"
#include "game/GameFixture.h"
#include "game/pieces/BlockWidget.h"
#include "scene/BallArt.h"
#include "scene/PieceArt.h"

namespace {

using engine::Vec2;

float AlphaAt(const engine::Sprite& s, Vec2 local) {
  // Local units (centre origin, y up) to the pixel under that point.
  const float ppu = s.pixelsPerUnit;
  const int x = static_cast<int>(std::floor(local.x * ppu + s.width() * 0.5f));
  // Pixel rows count downwards while local y points up, so y is subtracted from the middle. On a
  // picture 100 pixels high, at one pixel per unit, y = 10 reads row 40.
  const int y = static_cast<int>(std::floor(s.height() * 0.5f - local.y * ppu));
  return s.GetPixel(x, y).a / 255.f;
}

// Signed distance to a convex outline (negative inside).
float OutsideBy(const std::vector<Vec2>& outline, Vec2 p) {
  // The largest distance to any edge line decides. For a square from -10 to 10, the point (12, 0)
  // is 2 beyond the right side and -22 from the left, giving 2. Past a corner this is less than
  // the true distance: (12, 12) also gives 2.
  float d = -1e9f;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], e = outline[(i + 1) % outline.size()] - a;
    const Vec2 n = Vec2{e.y, -e.x}.Normalized();  // outwards for counter-clockwise corners
    d = std::max(d, Vec2::Dot(p - a, n));
  }
  return d;
}

TEST_F(GameFixture, NoPictureIsCutOffAtItsEdge) {
  // A glow that runs into the edge of its picture shows as a square behind the piece.
  auto* res = engine->Get<engine::Resources>();
  std::vector<std::string> paths = {PieceArt::kArrow,  PieceArt::kBoom,      PieceArt::kRandom,  PieceArt::kLight,
                                    PieceArt::kExtraBall, PieceArt::kDouble, PieceArt::kDiamond, PieceArt::kCoin,
                                    PieceArt::kGlow,   PieceArt::kSpark,     PieceArt::kStar,    PieceArt::kBeam,
                                    PieceArt::kRing,   PieceArt::kRainbowRing};
  for (int shape = 0; shape < 4; ++shape)
    for (const char* p : {PieceArt::BlockPath(shape), PieceArt::OutlinePath(shape), PieceArt::MashPath(shape),
                          PieceArt::ShardPath(shape)})
      paths.emplace_back(p);
  for (const BallLook& look : BallLook::All()) {
    paths.push_back(std::string(Res::BALLS_GAME) + std::string(look.icon));
    paths.push_back(std::string(Res::BALLS_SHOP) + std::string(look.icon));
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const auto s = res->LoadSprite(path);
    ASSERT_TRUE(s);
    int worst = 0;
    // Top and bottom rows here, left and right columns below. The casts give std::max a single
    // type to compare.
    for (int x = 0; x < s->width(); ++x) worst = std::max({worst, int(s->GetPixel(x, 0).a), int(s->GetPixel(x, s->height() - 1).a)});
    for (int y = 0; y < s->height(); ++y) worst = std::max({worst, int(s->GetPixel(0, y).a), int(s->GetPixel(s->width() - 1, y).a)});
    // Alpha runs to 255, so 3 allows a barely visible remainder of a fading glow.
    EXPECT_LE(worst, 3) << "the picture reaches its border";
  }
}

TEST_F(GameFixture, BlockPicturesMatchTheirColliders) {
  // What a player sees is what a ball hits: solid along every straight edge just inside the
  // collider, nothing more than a pixel outside it.
  auto* res = engine->Get<engine::Resources>();
  for (int shape = 0; shape < 4; ++shape) {
    SCOPED_TRACE(shape);
    const auto s = res->LoadSprite(PieceArt::BlockPath(shape));
    const std::vector<Vec2> outline = PieceArt::Outline(shape);
    for (size_t i = 0; i < outline.size(); ++i) {
      // The circle's collider is a true circle; the others' straight edges, sampled at their middles.
      Vec2 mid = (outline[i] + outline[(i + 1) % outline.size()]) * 0.5f;
      const Vec2 dir = mid.Normalized();
      // The middle of a chord lies inside the circle, so the probe point is pushed out to the real
      // radius.
      if (shape == 1) mid = dir * PieceArt::kCircleRadius;
      // Stepping two units to either side keeps both probes clear of the soft pixels on the edge
      // itself.
      EXPECT_GT(AlphaAt(*s, mid - dir * 2.f), 0.95f) << "edge " << i << " just inside";
      EXPECT_LT(AlphaAt(*s, mid + dir * 2.f), 0.05f) << "edge " << i << " just outside";
    }
    const float ppu = s->pixelsPerUnit;
    int strays = 0;
    for (int y = 0; y < s->height(); ++y)
      for (int x = 0; x < s->width(); ++x) {
        // The reverse of AlphaAt, taken at the pixel's centre: column 0 of a picture 100 pixels
        // wide is x = -49.5 at one pixel per unit.
        const Vec2 p{(x + 0.5f) / ppu - s->width() * 0.5f / ppu, s->height() * 0.5f / ppu - (y + 0.5f) / ppu};
        // The circle is measured by its radius, because its corner outline cuts inside the arc and
        // would count good pixels as strays.
        const bool outside = shape == 1 ? p.Magnitude() > PieceArt::kCircleRadius + 1.f : OutsideBy(outline, p) > 1.f;
        strays += outside && s->GetPixel(x, y).a > 3;
      }
    EXPECT_EQ(strays, 0) << "picture pixels where balls pass";
  }
}

TEST_F(GameFixture, BallSkinsAreEightOrMoreDistinctPictures) {
  auto* res = engine->Get<engine::Resources>();
  std::vector<std::shared_ptr<engine::Sprite>> pictures;
  for (const BallLook& look : BallLook::All())
    pictures.push_back(res->LoadSprite(std::string(Res::BALLS_GAME) + std::string(look.icon)));
  ASSERT_GE(pictures.size(), 8u);
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = i + 1; j < pictures.size(); ++j) {
      double diff = 0;
      int counted = 0;
      for (int y = 0; y < pictures[i]->height(); ++y)
        for (int x = 0; x < pictures[i]->width(); ++x) {
          // The loop bounds come from picture i alone, so the comparison relies on all skins
          // having the same size.
          const auto a = pictures[i]->GetPixel(x, y), b = pictures[j]->GetPixel(x, y);
          // Only pixels solid in both pictures count. The clear surroundings are the same
          // everywhere and would water down the average.
          if (a.a < 250 || b.a < 250) continue;
          diff += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
          ++counted;
        }
      // Without a shared solid pixel the average below would divide by zero.
      ASSERT_GT(counted, 0);
      // The mean difference per colour channel. Two skins that differ by 60 in red alone average
      // exactly 20 and still fail.
      EXPECT_GT(diff / counted / 3.0, 20.0) << "skins " << i << " and " << j << " look alike";
    }
}

TEST_F(GameFixture, HaloFollowsTheBlockPictureItSurrounds) {
  StartGame();
  BlockWidget* block = game->NewBlock(game->blocksParent, BlockWidget::BlockType::TRIANGLE, {0, 200});
  ASSERT_NE(block, nullptr);
  auto* halo = block->mash->GetComponent<engine::SpriteRenderer>();
  auto* res = engine->Get<engine::Resources>();
  block->UpdateSpecialType(BlockWidget::SpecialType::NORMAL);
  // An angle other than zero, so that a halo that never turns cannot pass the comparison.
  block->mSprite->SetLocalEulerAngles({0, 0, 33});
  Frames(1);
  EXPECT_FLOAT_EQ(block->mash->localEulerAngles().z, block->mSprite->localEulerAngles().z);
  EXPECT_EQ(halo->sprite, res->LoadSprite(PieceArt::MashPath(2))) << "in the block's own shape";

  // The random wheel replaces the triangle: a triangle halo would stick out behind the round wheel.
  block->UpdateSpecialType(BlockWidget::SpecialType::RANDOM);
  Frames(1);
  EXPECT_EQ(halo->sprite, res->LoadSprite(PieceArt::MashPath(1)));
  block->Clear(false);
  BlockWidget* again = game->NewBlock(game->blocksParent, BlockWidget::BlockType::TRIANGLE, {0, 200});
  // The pool has to hand back the very same block. Otherwise the halo pointer taken above would
  // belong to another piece and the last check would say nothing about recycling.
  ASSERT_EQ(again, block);
  Frames(1);
  EXPECT_EQ(halo->sprite, res->LoadSprite(PieceArt::MashPath(2))) << "a recycled block gets its own halo back";
}

TEST_F(GameFixture, EveryBallTrailsTheColourOfItsSkin) {
  StartGame();
  const auto& skins = game->dotSource->dataArray;
  ASSERT_GE(skins.size(), 2u);
  std::vector<engine::Color> seen;
  for (size_t i = 0; i < 2; ++i) {
    // The skin is chosen before the ball is made, since the new ball is expected to take its trail
    // from the current skin.
    game->GetBallDataBuyId(skins[i].Id());
    DotWidget* dot = game->NewDot(game->dotsParent, {0, 0}, false);
    ASSERT_NE(dot, nullptr);
    const engine::Color want = BallArt::TrailColor(skins[i].Icon());
    EXPECT_FLOAT_EQ(dot->trailPs->startColor.r, want.r);
    EXPECT_FLOAT_EQ(dot->trailPs->startColor.g, want.g);
    EXPECT_FLOAT_EQ(dot->trailPs->startColor.b, want.b);
    EXPECT_GT(dot->trailPs->startColor.a, 0.5f);
    EXPECT_EQ(dot->trailPs->endColor.a, 0.f);
    seen.push_back(want);
  }
  // If both skins had one colour, a trail that ignored the skin would pass the loop above.
  EXPECT_FALSE(seen[0].r == seen[1].r && seen[0].g == seen[1].g && seen[0].b == seen[1].b);
}

}  // namespace
