/*
 * Builds the gallery pages in a real engine and checks what stands in the resulting scene. A test
 * names a page to BuildShowcaseScene, then gathers the live components from the scene root down
 * and compares their colours, sprites, texts and positions with what the page has to show. The
 * pages are posed while they are built, so most checks run no frames; one test runs frames only to
 * prove that nothing moves. Engine and data directory are made anew for each test, and a page
 * needs the tuning data loaded before it is built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "data/DotBallData.h"
#include "data/GameConifig.h"
#include "data/Res.h"
#include "data/TuningData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/lang/Localization.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "game/DotWidget.h"
#include "game/GameSingle.h"
#include "game/pieces/AnimWidget.h"
#include "game/pieces/BlockWidget.h"
#include "game/pieces/DiamondWidget.h"
#include "game/pieces/PSWidget.h"
#include "game/pieces/PropsWidget.h"
#include "game/pieces/RandomLine.h"
#include "game/pieces/TextWidget.h"
#include "scene/BallArt.h"
#include "scene/Showcase.h"

namespace {

class ShowcaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory carries the test's name, so tests of this suite running side by side do not
    // share stored data.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("tamblor_showcase_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dataDir_);
    std::string error;
    engine_ = MakeEngine(TestRunOptions(dataDir_.string(), 11), error);
    // An ASSERT, because the tests dereference engine_ without looking.
    ASSERT_TRUE(engine_) << error;
    TuningData::LoadAll(TuningData::DefaultAssetsDir());
  }
  void TearDown() override {
    // The engine is destroyed before its data directory is removed, so it cannot go on using files
    // that are being deleted.
    engine_.reset();
    GameConifig::Reset();
    std::filesystem::remove_all(dataDir_);
  }

  // Collects raw pointers that belong to the scene: they are good only until the engine is
  // replaced or the objects are destroyed.
  template <class T>
  std::vector<T*> Live() const {
    std::vector<T*> out;
    engine_->scene().root().GetComponentsInChildren<T>(out, false);
    return out;
  }
  // A set, so a label that stands on the page several times counts once; the tests only ask
  // whether it is there.
  std::set<std::string> Texts() const {
    std::set<std::string> out;
    for (auto* t : Live<engine::TextRenderer>()) out.insert(t->text);
    return out;
  }
  // Where everything on the page stands and how far each effect has got.
  std::vector<float> Pose() const {
    // Six numbers per sprite, then one count per particle system and one per trail. A reported
    // item index leads back to its source: item 13 is 2 * 6 + 1, the y position of the third
    // sprite.
    std::vector<float> pose;
    for (auto* r : Live<engine::SpriteRenderer>()) {
      const engine::Vec3 p = r->gameObject().position(), s = r->gameObject().localScale();
      pose.insert(pose.end(), {p.x, p.y, s.x, s.y, r->gameObject().rotation(), r->color.a});
    }
    for (auto* ps : Live<engine::ParticleSystem>()) pose.push_back(static_cast<float>(ps->particleCount()));
    for (auto* t : Live<engine::TrailRenderer>()) pose.push_back(static_cast<float>(t->positionCount()));
    return pose;
  }

  std::unique_ptr<engine::Engine> engine_;
  std::filesystem::path dataDir_;
};

TEST_F(ShowcaseTest, UnknownPageIsRefusedAndBuildsNothing) {
  EXPECT_FALSE(BuildShowcaseScene(*engine_, "monsters"));
  EXPECT_FALSE(BuildShowcaseScene(*engine_, ""));
  EXPECT_EQ(engine_->scene().Find("Canvas"), nullptr);
  EXPECT_EQ(GameSingle::Main(), nullptr);
}

TEST_F(ShowcaseTest, EveryPageBuildsAndHoldsStill) {
  for (std::string_view page : Showcase::Pages()) {
    SCOPED_TRACE(std::string(page));
    // Run by hand to give each page a fresh engine. The first round throws away the one gtest has
    // just set up, and the last engine is left for gtest's own TearDown.
    TearDown();
    SetUp();
    ASSERT_TRUE(BuildShowcaseScene(*engine_, std::string(page)));
    ASSERT_NE(GameSingle::Main(), nullptr);
    const std::vector<float> before = Pose();
    engine_->RunFrames(120);
    const std::vector<float> after = Pose();
    // Must stop the test on a mismatch, since the loop indexes both vectors by the size of one. A
    // different size means that something appeared or vanished.
    ASSERT_EQ(after.size(), before.size());
    // Compared exactly and without a tolerance: even a slow drift over the 120 frames counts as
    // movement.
    for (size_t i = 0; i < after.size(); ++i)
      EXPECT_EQ(after[i], before[i]) << "a gallery page must look the same on any later frame (item " << i << ")";
  }
}

TEST_F(ShowcaseTest, BlocksPageShowsEveryShapeBandLabelAndKind) {
  ASSERT_TRUE(BuildShowcaseScene(*engine_, "blocks"));
  std::map<BlockWidget::BlockType, std::set<uint32_t>> colours;
  std::set<BlockWidget::SpecialType> kinds;
  std::set<float> lineAngles;
  bool rotating = false;
  for (BlockWidget* b : Live<BlockWidget>()) {
    const engine::Color32 c = engine::Color32::From(b->spriteRenderer->color);
    // Packs the colour into one integer and leaves alpha out: (255, 128, 0) becomes 0xFF8000.
    // Blocks that differ only in transparency therefore count as one colour.
    colours[b->mType].insert(c.r << 16 | c.g << 8 | c.b);
    kinds.insert(b->sType);
    if (b->sType == BlockWidget::SpecialType::LINE) lineAngles.insert(b->mSprite->localEulerAngles().z);
    rotating = rotating || b->rotateType != BlockWidget::RotateType::None;
  }
  ASSERT_EQ(colours.size(), 4u) << "all four shapes";
  for (auto& [shape, set] : colours) EXPECT_GE(set.size(), 5u) << "every colour band of shape " << int(shape);
  EXPECT_EQ(kinds.size(), 4u) << "normal, line, boom and random";
  // Exact equality also rejects a third angle, so a line block turned to 45 degrees would fail.
  EXPECT_EQ(lineAngles, (std::set<float>{0.f, 90.f})) << "a horizontal and a vertical line block";
  EXPECT_TRUE(rotating);

  const std::set<std::string> texts = Texts();
  for (const char* label : {"999", "1K", "1M", "1B"}) EXPECT_TRUE(texts.count(label)) << label;
  std::set<PropsWidget::PropsType> pickups;
  for (PropsWidget* p : Live<PropsWidget>()) pickups.insert(p->mType);
  EXPECT_EQ(pickups.size(), 2u);
  EXPECT_EQ(Live<DiamondWidget>().size(), 1u);
}

TEST_F(ShowcaseTest, SkinsPageShowsEverySkinWithItsPicturesAndTrail) {
  ASSERT_TRUE(BuildShowcaseScene(*engine_, "skins"));
  auto* resources = engine_->Get<engine::Resources>();
  std::set<const engine::Sprite*> shown;
  // Sprites are matched by address, not by content. This works only while LoadSprite returns, for
  // the same path, the very object the page is showing.
  for (auto* r : Live<engine::SpriteRenderer>()) shown.insert(r->sprite.get());
  std::map<const engine::Sprite*, const DotWidget*> balls;
  // Keyed by picture: if two balls wear the same one, the later ball replaces the earlier.
  for (DotWidget* d : Live<DotWidget>()) balls[d->spriteRenderer->sprite.get()] = d;

  const auto& skins = GameSingle::Main()->dotSource->dataArray;
  ASSERT_GE(skins.size(), 8u);
  for (const auto& skin : skins) {
    SCOPED_TRACE(skin.Icon());
    const auto shop = resources->LoadSprite(std::string(Res::BALLS_SHOP) + skin.Icon());
    const auto game = resources->LoadSprite(std::string(Res::BALLS_GAME) + skin.Icon());
    EXPECT_TRUE(shown.count(shop.get())) << "the shop picture";
    // An ASSERT, because looking up a missing key with operator[] below would insert a null ball
    // and then dereference it.
    ASSERT_TRUE(balls.count(game.get())) << "a ball in play with the game picture";
    const engine::TrailRenderer* trail = balls[game.get()]->trailPs;
    EXPECT_GE(trail->positionCount(), 8) << "a trail behind the ball";
    const engine::Color want = BallArt::TrailColor(skin.Icon());
    EXPECT_NEAR(trail->startColor.r, want.r, 1e-4f);
    EXPECT_NEAR(trail->startColor.g, want.g, 1e-4f);
    EXPECT_NEAR(trail->startColor.b, want.b, 1e-4f);
  }
}

TEST_F(ShowcaseTest, EffectsPageCatchesEveryEffectMidWay) {
  ASSERT_TRUE(BuildShowcaseScene(*engine_, "effects"));
  GameSingle* game = GameSingle::Main();
  // No frames are run in this test, so the page itself must have brought its effects to these
  // states while building.
  ASSERT_TRUE(game->iceObj && game->iceObj->activeInHierarchy());
  EXPECT_GT(game->iceObj->GetComponent<engine::SpriteRenderer>()->color.a, 0.9f) << "the ice has faded in";
  EXPECT_NE(engine_->scene().Find("Canvas/GameSingle/psParent/EFF_lineboom"), nullptr);
  EXPECT_NE(engine_->scene().Find("Canvas/GameSingle/psParent/EFF_XW"), nullptr);
  EXPECT_NE(engine_->scene().Find("Canvas/GameSingle/psParent/EffectBomb"), nullptr);

  const auto lines = Live<RandomLine>();
  ASSERT_EQ(lines.size(), 3u);
  for (RandomLine* l : lines) {
    EXPECT_NEAR(l->CurrentEnd().x, l->_endPos.x, 1e-4f) << "the lightning has reached its block";
    EXPECT_NEAR(l->CurrentEnd().y, l->_endPos.y, 1e-4f);
  }

  int bursts = 0;
  // Adds 0 or 1 per widget: a widget without a particle system, or with no particles alive, is not
  // a burst.
  for (PSWidget* ps : Live<PSWidget>()) bursts += ps->ps && ps->ps->particleCount() > 0;
  EXPECT_EQ(bursts, 2) << "two blocks broken, each with its burst";
  EXPECT_GE(Live<AnimWidget>().size(), 3u) << "coins on their way to the counter";

  std::set<std::string> floating;
  for (TextWidget* t : Live<TextWidget>()) floating.insert(t->text->text);
  EXPECT_TRUE(floating.count(TextWidget::kDiamondText));
  EXPECT_TRUE(floating.count(engine::Localization::TryGet()->Get("add_ball")));

  // One block is enough. Its halo must be wider than 1.05 and flatter than 0.97 at the same
  // moment, which a halo at its normal scale of 1 or one scaled evenly cannot satisfy.
  bool squashed = false;
  for (BlockWidget* b : Live<BlockWidget>())
    squashed = squashed || (b->mash && b->mash->localScale().x > 1.05f && b->mash->localScale().y < 0.97f);
  EXPECT_TRUE(squashed) << "one block's halo is caught in its Hit squash";
}

}  // namespace
