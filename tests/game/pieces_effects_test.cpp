/*
 * Checks the short-lived pieces around the blocks: piece templates, blast effects, floating texts,
 * particle bursts and one-shot sounds. Each timed test creates an object, steps time to just
 * before and just after its expected end, and looks at what became of it. The endings differ:
 * texts and bursts go back to static pools in Game, sounds and effects instantiated directly are
 * destroyed, and effects shown through PieceBlasts are put away and shown again. Reused objects
 * must start over with a full lifetime, so the reuse tests check for state left from the first
 * showing.
 */
#include <gtest/gtest.h>

#include <string>
#include <functional>
#include <vector>

#include "data/Res.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Resources.h"
#include "game/pieces/AnimWidget.h"
#include "game/pieces/DestroySelf.h"
#include "game/pieces/DiamondWidget.h"
#include "game/pieces/PieceBlasts.h"
#include "game/pieces/PSWidget.h"
#include "game/pieces/RandomLine.h"
#include "game/pieces/TextWidget.h"
#include "game/pieces/sfxCtrl.h"
#include "game/pieces_fixture.h"

using EffectsTest = PiecesFixture;

// Each row pairs a template path with a check for the component the game expects on it, and for
// blocks and bursts also the type stored in it. The lambdas take auto&, which makes the object's
// type dependent, so the component lookups need the template keyword.
TEST_F(EffectsTest, EveryPieceTemplateCarriesItsPiece) {
  struct Case { const char* path; std::function<bool(engine::SceneObject&)> ok; } cases[] = {
      {Res::GAME_BLOCK_SQUARE, [](auto& o) { auto* b = o.template GetComponent<BlockWidget>(); return b && b->mType == BlockWidget::BlockType::SQUARE; }},
      {Res::GAME_BLOCK_CIRCLE, [](auto& o) { auto* b = o.template GetComponent<BlockWidget>(); return b && b->mType == BlockWidget::BlockType::CIRCLE; }},
      {Res::GAME_BLOCK_TRIANGLE, [](auto& o) { auto* b = o.template GetComponent<BlockWidget>(); return b && b->mType == BlockWidget::BlockType::TRIANGLE; }},
      {Res::GAME_BLOCK_PENTAGON, [](auto& o) { auto* b = o.template GetComponent<BlockWidget>(); return b && b->mType == BlockWidget::BlockType::PENTAGON; }},
      {Res::GAME_PS_SQUARE, [](auto& o) { auto* p = o.template GetComponent<PSWidget>(); return p && p->mType == PSWidget::PSType::BLOCK_SQUARE; }},
      {Res::GAME_PS_CIRCLE, [](auto& o) { auto* p = o.template GetComponent<PSWidget>(); return p && p->mType == PSWidget::PSType::BLOCK_CIRCLE; }},
      {Res::GAME_PS_TRIANGLE, [](auto& o) { auto* p = o.template GetComponent<PSWidget>(); return p && p->mType == PSWidget::PSType::BLOCK_TRIANGLE; }},
      {Res::GAME_PS_PENTAGON, [](auto& o) { auto* p = o.template GetComponent<PSWidget>(); return p && p->mType == PSWidget::PSType::BLOCK_PENTAGON; }},
      {Res::GAME_PS_PROPS, [](auto& o) { auto* p = o.template GetComponent<PSWidget>(); return p && p->mType == PSWidget::PSType::PROPS_TOUCH; }},
      {Res::GAME_PROP, [](auto& o) { return o.template GetComponent<PropsWidget>() != nullptr; }},
      {Res::GAME_DIAMOND, [](auto& o) { return o.template GetComponent<DiamondWidget>() != nullptr; }},
      {Res::GAME_TEXT, [](auto& o) { return o.template GetComponent<TextWidget>() != nullptr; }},
      {Res::GAME_ANIM, [](auto& o) { return o.template GetComponent<AnimWidget>() != nullptr; }},
      {Res::EFF_LINE, [](auto& o) { return o.template GetComponent<RandomLine>() != nullptr; }},
      {Res::EFF_LINEBOOM, [](auto& o) { return o.template GetComponent<DestroySelf>() != nullptr; }},
      {Res::EFF_BOMB, [](auto& o) { return o.template GetComponent<DestroySelf>() != nullptr; }},
      {Res::EFF_SPECIAL_BORN, [](auto& o) { return o.template GetComponent<DestroySelf>() != nullptr; }},
      {Res::EFF_XW, [](auto& o) { return o.template GetComponentInChildren<engine::SpriteRenderer>(true) != nullptr; }},
  };
  auto& res = *engine->Get<engine::Resources>();
  for (const auto& c : cases) {
    engine::SceneObject* o = res.Instantiate(c.path, nullptr);
    ASSERT_NE(o, nullptr) << c.path;
    EXPECT_TRUE(c.ok(*o)) << c.path;
    engine->scene().Destroy(o);
  }
  Frames(1);
}

TEST_F(EffectsTest, BlastEffectsEndThemselves) {
  auto& res = *engine->Get<engine::Resources>();
  int destroyed = 0;
  // Comparing rfind(prefix, 0) with 0 is a starts-with test. Both spellings of the prefix are
  // accepted, and objects with other names do not add to the count.
  engine->scene().onObjectDestroyed.push_back([&](engine::SceneObject& o) {
    if (o.name().rfind("Eff", 0) == 0 || o.name().rfind("EFF", 0) == 0) ++destroyed;
  });
  for (const char* path : {Res::EFF_LINEBOOM, Res::EFF_BOMB, Res::EFF_SPECIAL_BORN}) {
    engine::SceneObject* o = res.Instantiate(path, game->psParent);
    ASSERT_NE(o, nullptr);
  }
  engine->time().timeScale = 5;  // fast mode must not leave them behind either
  Seconds(1.5f);
  engine->time().timeScale = 1;
  EXPECT_EQ(destroyed, 3);
}

// The text lives 1.5 s and fades over the last half second, so it is still opaque at 0.9 s, and at
// 1.25 s its alpha is 0.25 / 0.5 = 0.5. The "+1" text gets the picture and the larger scale, the
// other one neither.
TEST_F(EffectsTest, AFloatingTextRisesFadesAndReturnsToItsPool) {
  struct Case { const char* str; bool image; float scale; } cases[] = {{"+1", true, 1.5f}, {"Great!", false, 1.f}};
  for (const auto& c : cases) {
    TextWidget* t = game->NewText(game->textParent, {0, 0}, c.str, {1, 0.5f, 0.25f, 0.3f}, 40);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->image->gameObject().activeSelf(), c.image) << c.str;
    EXPECT_FLOAT_EQ(t->gameObject().localScale().x, c.scale) << c.str;
    EXPECT_EQ(t->text->text, c.str);
    const float y0 = t->gameObject().localPosition().y;
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(t->text->color.a, 1.f);  // full colour, whatever alpha was asked for
    EXPECT_FLOAT_EQ(t->text->color.g, 0.5f);
    Seconds(0.35f);                          // 1.25 s in: a quarter second left, half faded
    EXPECT_NEAR(t->text->color.a, 0.5f, 0.04f);
    // It rose by the area under its slowing speed, about 40 * 1.5^2 / 2 - 40 * 0.25^2 / 2 units.
    EXPECT_NEAR(t->gameObject().localPosition().y - y0, 43.75f, 1.5f);
    // A quarter second of life remains, so 0.3 s is enough for it to end and reach the pool.
    ASSERT_TRUE(RunUntil([&] { return !t->gameObject().activeSelf(); }, 0.3f));
    EXPECT_TRUE(InPool(Game::cacheTexts, t));
  }
}

TEST_F(EffectsTest, AFinishedBurstReturnsToItsPoolAndIsReused) {
  PSWidget* ps = game->NewPS(game->psParent, {0, 0}, PSWidget::PSType::BLOCK_PENTAGON, {1, 0, 0, 1});
  ASSERT_NE(ps, nullptr);
  EXPECT_TRUE(ps->ps->isPlaying());
  Seconds(0.9f);
  EXPECT_TRUE(ps->gameObject().activeSelf());
  ASSERT_TRUE(RunUntil([&] { return !ps->gameObject().activeSelf(); }, 0.2f));
  // Bursts are pooled by type: the pentagon burst must be the newest entry in its own queue and
  // absent from the squares.
  ASSERT_FALSE(Game::cachePSPentagons.empty());
  EXPECT_EQ(Game::cachePSPentagons.back(), ps);
  EXPECT_FALSE(InPool(Game::cachePSSquares, ps));
  // The pool is static and can hold bursts from earlier tests, so bursts are drawn until this one
  // comes up, at most once per queued entry.
  const size_t queued = Game::cachePSPentagons.size();
  PSWidget* again = nullptr;
  for (size_t i = 0; i < queued && again != ps; ++i)
    again = game->NewPS(game->psParent, {0, 0}, PSWidget::PSType::BLOCK_PENTAGON, {0, 1, 0, 1});
  EXPECT_EQ(again, ps);
  // The countdown must be back at its full value, otherwise a reused burst would end early.
  EXPECT_FLOAT_EQ(again->endTim, PSWidget::kLife);
}

TEST_F(EffectsTest, AOneShotSoundLivesTwiceItsLengthOfUnpausedTime) {
  struct Case { bool withClip; bool pauseMidway; float aliveAt; float goneBy; } cases[] = {
      {false, false, -1, 0.05f}, {true, false, 0.9f, 1.1f}, {true, true, 2.5f, 2.7f}};
  for (const auto& c : cases) {
    // The end is read from the holder's child count, because go and player must not be touched
    // once the object is destroyed.
    engine::SceneObject* holder = engine->scene().Create("holder");
    engine::SceneObject* go = engine->scene().Create("sfx_test", holder);
    auto* player = go->AddComponent<sfxCtrl>();
    if (c.withClip) player->sfx = engine::AudioClip::Silent("sfx_test", 0.5f);
    // Time since creation, kept so that aliveAt and goneBy can be absolute times whether or not
    // the case pauses.
    float t = 0;
    auto step = [&](float s) { Seconds(s); t += s; };
    if (c.pauseMidway) {
      step(0.5f);
      player->PauseSfx();
      EXPECT_TRUE(player->isPause);
      step(1.5f);
      EXPECT_EQ(holder->childCount(), 1);
      // The clock stood still through the 1.5 s pause and still shows the half second played
      // before it.
      EXPECT_NEAR(player->curTime, 0.5f, 0.02f);
      player->ResumeSfx();
      EXPECT_FALSE(player->isPause);
    }
    if (c.aliveAt > 0) {
      step(c.aliveAt - t);
      EXPECT_EQ(holder->childCount(), 1) << c.aliveAt;
    }
    step(c.goneBy - t);
    EXPECT_EQ(holder->childCount(), 0) << c.goneBy;
  }
}

TEST_F(EffectsTest, ABlastEffectShownAgainReusesItsObjectAndReplaysInFull) {
  struct Case {
    const char* name;
    std::function<engine::SceneObject*(engine::Vec3)> show;
  } cases[] = {
      {"bomb", [&](engine::Vec3 at) { return PieceBlasts::ShowBoomPs(*game, at); }},
      {"line", [&](engine::Vec3 at) { return PieceBlasts::ShowLineBoomPs(*game, at, {0, 0, 90}); }},
      {"special", [&](engine::Vec3 at) { return PieceBlasts::ShowSpecialBornPS(*game, at.xy()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* first = c.show({1, 1, 0});
    ASSERT_NE(first, nullptr);
    Seconds(1.5f);  // ended and put away
    EXPECT_FALSE(first->activeInHierarchy());

    // An unchanged count shows that the second showing created no scene object at all, not just
    // that it returned the same root.
    const uint64_t created = engine->scene().createdCount();
    // A different place from the first showing, so a position left over from it would be noticed.
    engine::SceneObject* again = c.show({-1, 2, 0});
    EXPECT_EQ(again, first);
    EXPECT_EQ(engine->scene().createdCount(), created);
    EXPECT_EQ(again->parent(), game->psParent);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_NEAR(again->position().x, -1, 1e-4f);
    EXPECT_NEAR(again->position().y, 2, 1e-4f);
    // A fresh showing: full colour, sparks flying, and its end still ahead.
    std::vector<engine::SpriteRenderer*> pictures;
    again->GetComponentsInChildren(pictures, true);
    // With no pictures found, the colour loop below would pass without checking anything.
    ASSERT_FALSE(pictures.empty());
    for (auto* p : pictures) EXPECT_GT(p->color.a, 0.5f);
    auto* sparks = again->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->isPlaying());
    // The end time must have been set anew: the effect is still there after 0.1 s and gone 1.5 s
    // after the second showing, just as after the first.
    Seconds(0.1f);
    EXPECT_TRUE(again->activeInHierarchy());
    Seconds(1.4f);
    EXPECT_FALSE(again->activeInHierarchy());
  }
}
