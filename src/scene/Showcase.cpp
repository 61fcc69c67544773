#include "scene/Showcase.h"

#include <array>
#include <string>
#include <vector>

#include "data/DotBallData.h"
#include "data/Res.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/lang/Localization.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Resources.h"
#include "game/DotWidget.h"
#include "game/GameSingle.h"
#include "game/PLAYSTATUS.h"
#include "game/TopWidget.h"
#include "game/pieces/AnimWidget.h"
#include "game/pieces/BlockWidget.h"
#include "game/pieces/DiamondWidget.h"
#include "game/pieces/MashAnimator.h"
#include "game/pieces/PSWidget.h"
#include "game/pieces/PieceBlasts.h"
#include "game/pieces/PropsWidget.h"
#include "game/pieces/TextWidget.h"
#include "scene/GameScene.h"
#include "ui/panels/GamePanel.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr std::array<std::string_view, 3> kPages{"blocks", "skins", "effects"};

constexpr int kCaptionOrder = 20;
const Color kCaption{0.72f, 0.78f, 1.f, 0.9f};

// One page under construction: the engine, the controller and canvas-unit placement helpers.
class Stage {
 public:
  Stage(engine::Engine& engine, GameSingle& game) : engine_(engine), game_(game) {}

  void Frames(int n) { engine_.RunFrames(n); }

  // Canvas units (origin at the canvas centre) to world units, and to the blocks container.
  static Vec3 World(Vec2 canvas) { return {canvas.x * 0.01f, canvas.y * 0.01f, 0}; }
  Vec3 InBlocks(Vec2 canvas) const {
    const Vec3 origin = game_.blocksParent->localPosition();
    return {canvas.x - origin.x, canvas.y - origin.y, 0.01f};
  }

  BlockWidget* Block(BlockWidget::BlockType shape, Vec2 at, int64_t number,
                     BlockWidget::SpecialType kind = BlockWidget::SpecialType::NORMAL, float angle = 0) {
    BlockWidget* block = game_.NewBlock(game_.blocksParent, shape, InBlocks(at).xy());
    if (!block) return nullptr;
    block->UpdatePosition(InBlocks(at));
    block->GotoTarget({0, 0}, InBlocks(at), false);
    block->UpdateSpecialType(kind);
    block->UpdateNumber(number);
    if (block->mSprite) block->mSprite->SetLocalEulerAngles({0, 0, angle});
    if (block->randomGo) block->randomGo->SetLocalEulerAngles({0, 0, angle});
    return block;
  }

  PropsWidget* Pickup(PropsWidget::PropsType type, Vec2 at) {
    PropsWidget* prop = game_.NewProps(game_.blocksParent, type, InBlocks(at).xy());
    if (prop) prop->GotoTarget({0, 0}, InBlocks(at), false);
    return prop;
  }

  DiamondWidget* BoardDiamond(Vec2 at) {
    return game_.NewDiamondWidget(game_.blocksParent, World(at));
  }

  // Takes a block off the board the way a last hit does: its burst in its colour where it stood.
  void Break(BlockWidget& block) {
    const Color c = block.spriteRenderer ? block.spriteRenderer->color : Color::White();
    const Vec3 at = block.gameObject().position();
    block.gameObject().SetActive(false);
    game_.ShowPs(at, static_cast<PSWidget::PSType>(block.mType), c);
  }

  // A small label on the page itself (not a game piece), in canvas units.
  void Caption(Vec2 at, const std::string& text, float size = 20.f) {
    SceneObject* o = engine_.scene().Create("caption", game_.textParent);
    o->SetPosition(World(at));
    auto* t = o->AddComponent<engine::TextRenderer>();
    t->text = text;
    t->fontSize = size;
    t->color = kCaption;
    t->bold = true;
    t->sortingOrder = kCaptionOrder;
  }

  engine::Engine& engine() { return engine_; }
  GameSingle& game() { return game_; }

 private:
  engine::Engine& engine_;
  GameSingle& game_;
};

// --- blocks --------------------------------------------------------------------------------------

void BuildBlocksPage(Stage& s) {
  using Shape = BlockWidget::BlockType;
  using Kind = BlockWidget::SpecialType;
  const Shape shapes[] = {Shape::SQUARE, Shape::CIRCLE, Shape::TRIANGLE, Shape::PENTAGON};
  // One number inside each colour band (hits 0-9, 10-29, 30-79, 80-199, 200+ at power 1).
  const int64_t bands[] = {5, 18, 54, 140, 420};
  const float xs5[] = {-272, -136, 0, 136, 272};
  const float top = 392.f, step = 134.f;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 5; ++col) s.Block(shapes[row], {xs5[col], top - step * row}, bands[col]);

  const float xs4[] = {-255, -85, 85, 255};
  const int64_t big[] = {999, 1'000, 1'000'000, 1'000'000'000};
  for (int i = 0; i < 4; ++i) s.Block(shapes[i], {xs4[i], top - step * 4}, big[i]);

  const float y = top - step * 5;
  s.Block(Shape::SQUARE, {xs5[0], y}, 12, Kind::LINE, 0);
  s.Block(Shape::CIRCLE, {xs5[1], y}, 35, Kind::LINE, 90);
  s.Block(Shape::PENTAGON, {xs5[2], y}, 8, Kind::BOOM, 0);
  s.Block(Shape::SQUARE, {xs5[3], y}, 90, Kind::RANDOM, 0);
  if (BlockWidget* spin = s.Block(Shape::TRIANGLE, {xs5[4], y}, 24, Kind::NORMAL, 20)) {
    spin->rotateType = BlockWidget::RotateType::Left;
  }
  const char* captions[] = {"line", "line", "boom", "random", "rotating"};
  for (int i = 0; i < 5; ++i) s.Caption({xs5[i], y - 70}, captions[i]);

  const float py = top - step * 6 + 6;
  s.Pickup(PropsWidget::PropsType::EXTRA_DOT, {-200, py});
  s.Pickup(PropsWidget::PropsType::DOUBLE, {0, py});
  s.BoardDiamond({200, py});
  s.Caption({-200, py - 48}, "extra ball");
  s.Caption({0, py - 48}, "double");
  s.Caption({200, py - 48}, "diamond");
}

// --- skins ---------------------------------------------------------------------------------------

void BuildSkinsPage(Stage& s) {
  GameSingle& game = s.game();
  auto* resources = s.engine().Get<engine::Resources>();
  if (!game.dotSource || !resources) return;
  const auto& skins = game.dotSource->dataArray;
  const float top = 400.f, step = 196.f;
  std::vector<std::pair<DotWidget*, Vec2>> balls;
  for (size_t i = 0; i < skins.size() && i < 10; ++i) {
    const int col = static_cast<int>(i % 2), row = static_cast<int>(i / 2);
    const Vec2 cell{col == 0 ? -175.f : 175.f, top - step * row};
    const std::string icon = skins[i].Icon();
    SceneObject* shop = s.engine().scene().Create("shopPicture", game.textParent);
    shop->SetPosition(Stage::World(cell + Vec2{-70, 0}));
    auto* pic = shop->AddComponent<engine::SpriteRenderer>();
    pic->sprite = resources->LoadSprite(std::string(Res::BALLS_SHOP) + icon);
    pic->size = {120, 120};
    pic->sortingOrder = kCaptionOrder;
    s.Caption(cell + Vec2{-70, -84}, icon.substr(icon.find('_') + 1));

    game.GetBallDataBuyId(skins[i].Id());
    if (DotWidget* dot = game.NewDot(game.dotsParent, Stage::World(cell).xy(), false)) balls.push_back({dot, cell});
  }
  // Every trail is drawn over the same frames so they all end up the same length.
  constexpr int kSteps = 14;
  for (auto& [dot, cell] : balls) {
    dot->SwitchRigidbody(false, true);
    dot->SwitchTrail(true);
    dot->SwitchShooter(false);
  }
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    for (auto& [dot, cell] : balls) {
      const Vec2 from = cell + Vec2{150, 70}, mid = cell + Vec2{40, 80}, to = cell + Vec2{40, -10};
      const Vec2 p = from * ((1 - t) * (1 - t)) + mid * (2 * t * (1 - t)) + to * (t * t);
      dot->gameObject().SetPosition(Stage::World(p));
    }
    s.Frames(1);
  }
}

// --- effects -------------------------------------------------------------------------------------

void PlaceCoins(Stage& s, Vec2 from) {
  SceneObject* icon = GamePanel::intance ? GamePanel::intance->coinImage : nullptr;
  const Vec3 start = Stage::World(from);
  const Vec3 target = icon ? icon->position() : Stage::World({from.x, 600});
  const Vec3 control{target.x * 0.5f, 0, 0};
  // The same curve the flight follows, shown as a few coins spread along it.
  const float at[] = {0.18f, 0.42f, 0.66f, 0.86f};
  for (int i = 0; i < 4; ++i) {
    AnimWidget* coin = s.game().NewAnim(s.game().textParent, start.xy());
    if (!coin) continue;
    const float b = AnimWidget::EaserFunc(at[i]);
    const Vec3 p = start * ((1 - b) * (1 - b)) + control * (2 * b * (1 - b)) + target * (b * b);
    coin->gameObject().SetPosition({p.x, p.y, -0.1f});
    if (coin->_spriteRenderer) {
      coin->_spriteRenderer->gameObject().SetLocalRotation(37.f * i);
      coin->_spriteRenderer->color = Color{1, 1, 1, 0.45f + 0.18f * i};
    }
  }
}

void BuildEffectsPage(Stage& s) {
  using Shape = BlockWidget::BlockType;
  using Kind = BlockWidget::SpecialType;
  GameSingle& game = s.game();

  // The frozen board: ice over everything.
  game.BoomStatus = 2;
  game.ShowIce();

  // The aim line from the launcher.
  if (game.topWidget) {
    game.topWidget->SwitchEmiter(true);
    game.topWidget->UpdateEmiter(-28.f, 2.f);
  }

  // A row being swept by a line blast, with a burst where a block broke.
  const float lineY = 250.f;
  BlockWidget* line = s.Block(Shape::SQUARE, {-230, lineY}, 1, Kind::LINE, 0);
  s.Block(Shape::PENTAGON, {-30, lineY}, 31, Kind::NORMAL, 12);
  BlockWidget* far = s.Block(Shape::CIRCLE, {250, lineY}, 7, Kind::NORMAL, 0);
  BlockWidget* broken = s.Block(Shape::SQUARE, {-20, 70}, 48, Kind::NORMAL, 25);
  s.Caption({-230, lineY - 74}, "line blast");

  // The random blast: its glow and lightning to three blocks.
  const Vec2 centre{-120, -60};
  const Vec2 targets[] = {{-250, 80}, {150, -10}, {40, -250}};
  BlockWidget* pulled[3] = {};
  pulled[0] = s.Block(Shape::TRIANGLE, targets[0], 44, Kind::NORMAL, 0);
  pulled[1] = s.Block(Shape::SQUARE, targets[1], 160, Kind::NORMAL, 18);
  pulled[2] = s.Block(Shape::CIRCLE, targets[2], 260, Kind::NORMAL, 0);
  auto* resources = s.engine().Get<engine::Resources>();
  if (resources) {
    if (SceneObject* glow = resources->Instantiate(Res::EFF_XW, game.psParent)) {
      glow->SetPosition(Stage::World(centre));
      glow->SetLocalScale({PieceBlasts::kGlowScale, PieceBlasts::kGlowScale, 1});
      glow->SetActive(true);
    }
  }
  s.Caption(centre + Vec2{0, -92}, "random blast");

  // The "Hit" squash of a block a ball has just touched, and a boom block going off.
  BlockWidget* hit = s.Block(Shape::PENTAGON, {230, -420}, 12, Kind::NORMAL, 0);
  s.Caption({230, -494}, "hit");
  BlockWidget* boom = s.Block(Shape::CIRCLE, {-230, -420}, 3, Kind::BOOM, 0);
  s.Caption({-230, -494}, "boom blast");

  s.Frames(6);
  for (int i = 0; i < 3; ++i)
    if (pulled[i]) game.ShowRandomLine(Stage::World(centre), Stage::World(targets[i]), pulled[i]);
  s.Frames(6);

  // Effects that have to be caught a moment after they start.
  if (line) {
    line->gameObject().SetActive(false);
    PieceBlasts::ShowLineBoomPs(game, Stage::World({-230, lineY}), {0, 0, 0});
  }
  if (far) s.Break(*far);
  if (broken) s.Break(*broken);
  if (boom) {
    boom->gameObject().SetActive(false);
    SceneObject* fx = PieceBlasts::ShowBoomPs(game, Stage::World({-230, -420}));
    // The blast's particles run on real time (they ignore fast mode); here they keep game time,
    // which stops with the page.
    std::vector<engine::ParticleSystem*> systems;
    if (fx) fx->GetComponentsInChildren(systems, true);
    for (auto* ps : systems) ps->useUnscaledTime = false;
  }
  game.ShowText(Stage::World({200, -150}), TextWidget::kDiamondText, Color::White(), 40);
  auto* lang = engine::Localization::TryGet();
  game.ShowText(Stage::World({-40, -330}), lang ? lang->Get("add_ball") : "add_ball", Color::White(), 40);
  PlaceCoins(s, {-20, 70});
  s.Frames(3);
  if (hit && hit->mashAnimator) hit->mashAnimator->Play(MashAnimator::kHit);
  s.Frames(3);
}

}  // namespace

std::span<const std::string_view> Showcase::Pages() { return kPages; }

bool BuildShowcaseScene(engine::Engine& engine, const std::string& name) {
  bool known = false;
  for (std::string_view page : kPages) known = known || page == name;
  if (!known) {
    engine::Log().error("no showcase page \"{}\" (pages: blocks, skins, effects)", name);
    return false;
  }
  GameSceneParts parts = BuildGameScene(engine);
  if (!parts.game) return false;
  GameSingle& game = *parts.game;
  // Let the main panel start its game, then take the board back for the page.
  engine.RunFrames(12);
  game.GameInit();
  game.status = PLAYSTATUS::STOP;
  if (parts.panel) parts.panel->HideGuidePanel();
  // One ball waits in the launcher, as at the start of a volley.
  if (game.topWidget) game.BornBalls(game.dotsParent, game.topWidget->QueuePoint().xy(), 1, false);

  Stage stage(engine, game);
  if (name == "blocks") BuildBlocksPage(stage);
  if (name == "skins") BuildSkinsPage(stage);
  if (name == "effects") BuildEffectsPage(stage);
  // Game time stops here, so the page looks the same however many frames are drawn after; one
  // frame more lets every follower (halos, trails) catch up with what was placed.
  engine.time().timeScale = 0;
  engine.RunFrames(1);
  return true;
}
