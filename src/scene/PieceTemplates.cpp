/*
 * Builds the board's blocks, pickups, diamonds, texts and effects from scene objects in code and
 * registers the builders with Resources as templates. RegisterPieceTemplates is the way in: it
 * registers the pictures first, then one lambda per template path. When a template is
 * instantiated, its lambda passes the scene and parent to a builder, which creates a root, hangs
 * children and components on it and returns the root. A shape number from 0 to 3 runs through the
 * block and burst builders and picks picture, collider and widget type alike. The lambdas share
 * one pointer to the Resources they are registered in, which they use to load sprites.
 */
#include "scene/PieceTemplates.h"

#include <string>

#include "data/Res.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/pieces/AnimWidget.h"
#include "game/pieces/BlockWidget.h"
#include "game/pieces/ChildBlockWidget.h"
#include "game/pieces/DestroySelf.h"
#include "game/pieces/DiamondWidget.h"
#include "game/pieces/FadeOut.h"
#include "game/pieces/MashAnimator.h"
#include "game/pieces/PSWidget.h"
#include "game/pieces/ParticleTimeScale.h"
#include "game/pieces/PropsWidget.h"
#include "game/pieces/RandomLine.h"
#include "game/pieces/TextWidget.h"
#include "scene/BlockHaloTurn.h"
#include "scene/PieceArt.h"

using engine::Color;
using engine::Resources;
using engine::Scene;
using engine::SceneObject;
using engine::Vec2;

namespace {

// Drawing order of the board pieces: the halo under the block, the block, its marks, its number.
constexpr int kMashOrder = -14;
constexpr int kBlockOrder = -13;
constexpr int kMarkOrder = -12;
constexpr int kLabelOrder = -10;
// Same layer as the block marks; effects at 4 and texts at 6 are drawn over every piece on the
// board.
constexpr int kPickupOrder = -12;
constexpr int kEffectOrder = 4;
constexpr int kTextOrder = 6;

constexpr float kLabelSize = 38.f;  // canvas units, fits "999K" inside a block
// The halo is drawn faint: at rest it is a soft glow round the block, on a hit it squashes out.
constexpr float kHaloAlpha = 0.55f;
// Slightly wider than the drawn ring of radius 24, so a ball collects a pickup 4 units before it
// touches the ring.
constexpr float kPickupRadius = 28.f;
constexpr float kDiamondRadius = 24.f;

// The position is local to the parent, so a child placed here follows its parent's movement, turn
// and scale.
SceneObject* Child(Scene& scene, SceneObject* parent, const char* name, Vec2 pos = {}, float z = 0) {
  SceneObject* o = scene.Create(name, parent);
  o->SetLocalPosition({pos, z});
  return o;
}

// The path must already be registered, which RegisterPieceTemplates sees to before it registers
// any builder. The size is in canvas units; the block's arrow is the one picture added without it.
engine::SpriteRenderer* AddSprite(Resources& res, SceneObject* o, const char* path, int order, Vec2 size = {}) {
  auto* r = o->AddComponent<engine::SpriteRenderer>();
  r->sprite = res.LoadSprite(path);
  r->sortingOrder = order;
  r->size = size;
  return r;
}

// --- blocks --------------------------------------------------------------------------------------

void AddBlockCollider(SceneObject* sprite, int shape) {
  switch (shape) {
    case 0:
      // The box takes full side lengths, hence the doubling: 2 * 40 gives an 80 unit square inside
      // the 120 unit picture.
      sprite->AddComponent<engine::BoxCollider2D>(Vec2{2 * PieceArt::kSquareHalf, 2 * PieceArt::kSquareHalf});
      break;
    case 1:
      sprite->AddComponent<engine::CircleCollider2D>(PieceArt::kCircleRadius);
      break;
    default:
      // Triangle and pentagon both land here, using the same corner list that PieceArt offers for
      // their outline.
      sprite->AddComponent<engine::PolygonCollider2D>(PieceArt::Outline(shape));
  }
}

// Children are split by how they move. The collider, light, outline and arrow hang under "sprite"
// and turn with it; the halo and boom badge hang under "skelo-anim"; the random picture and the
// number hang directly on the root. Moving a child to another parent changes which motion it
// inherits.
SceneObject* BuildBlock(Resources& res, Scene& scene, SceneObject* parent, int shape) {
  SceneObject* root = scene.Create("block", parent);
  auto* block = root->AddComponent<BlockWidget>();
  // The cast needs the first four BlockType values to follow the shape numbers: square, circle,
  // triangle, pentagon.
  block->mType = static_cast<BlockWidget::BlockType>(shape);
  const Vec2 size{PieceArt::kBlockCanvas, PieceArt::kBlockCanvas};

  SceneObject* anim = Child(scene, root, "skelo-anim");
  SceneObject* mash = Child(scene, anim, "mash");
  // Drawn at its own 150 unit canvas so that it keeps the scale of the 120 unit block picture. For
  // the circle, 44 + 13 gives a halo radius of 57, which leaves 18 units of canvas on each side.
  auto* halo = AddSprite(res, mash, PieceArt::MashPath(shape), kMashOrder, {PieceArt::kMashCanvas, PieceArt::kMashCanvas});
  halo->color = Color{1, 1, 1, kHaloAlpha};
  mash->AddComponent<MashAnimator>();
  auto* turn = mash->AddComponent<BlockHaloTurn>();
  // The turn component gets both the halo of this shape and the round one, so it can swap between
  // them. For shape 1 both come from the same path.
  turn->shapeHalo = halo->sprite;
  turn->roundHalo = res.LoadSprite(PieceArt::MashPath(1));

  // The collider lives on the sprite so it turns with it; contacts come back through ChildBlockWidget.
  SceneObject* sprite = Child(scene, root, "sprite");
  // The tag sits on the object that owns the collider, not on the root, so code that checks what a
  // ball touched finds it directly.
  sprite->SetTag("block");
  AddSprite(res, sprite, PieceArt::BlockPath(shape), kBlockOrder, size);
  // Kinematic, so a hit never pushes the block; it moves only when code moves it.
  sprite->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
  AddBlockCollider(sprite, shape);
  sprite->AddComponent<ChildBlockWidget>();

  SceneObject* light = Child(scene, sprite, "light");
  AddSprite(res, light, PieceArt::kLight, kMarkOrder, size * 1.2f);
  // Light, outline, arrow, boom and random all start switched off, so a fresh block shows just its
  // halo, picture and number.
  light->SetActive(false);
  SceneObject* outline = Child(scene, sprite, "outline");
  AddSprite(res, outline, PieceArt::OutlinePath(shape), kMarkOrder, size);
  outline->SetActive(false);
  SceneObject* arrow = Child(scene, sprite, "arrow");
  AddSprite(res, arrow, PieceArt::kArrow, kMarkOrder);
  auto* arrowAnim = arrow->AddComponent<engine::TweenAnimation>();
  // The tween is built from the object handed in, so the lambda captures nothing. Each way takes
  // 0.45 seconds, so one full swell and return lasts 0.9.
  arrowAnim->AddClip(
      "loop",
      [](SceneObject& o) {
        return engine::Tweens::DOScale(&o, engine::Vec3{1.15f, 1.15f, 1}, 0.45f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
      },
      true);
  arrow->SetActive(false);

  // A badge in the corner, clear of the number.
  SceneObject* boom = Child(scene, anim, "boom", {27, 27});
  // Centred at 27 with a width of 52, the badge spans 1 to 53 on both axes: it stays in the upper
  // right quarter and reaches 13 units past the square's edge at 40.
  AddSprite(res, boom, PieceArt::kBoom, kMarkOrder, {52, 52});
  auto* boomAnim = boom->AddComponent<engine::TweenAnimation>();
  boomAnim->AddClip(
      "tick",
      [](SceneObject& o) {
        return engine::Tweens::DOScale(&o, engine::Vec3{1.12f, 1.12f, 1}, 0.3f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
      },
      true);
  boom->SetActive(false);

  SceneObject* random = Child(scene, root, "random");
  // Same layer and size as the block picture but outside "sprite", so either one can be shown or
  // hidden without touching the other.
  AddSprite(res, random, PieceArt::kRandom, kBlockOrder, size);
  random->SetActive(false);

  // Hung on the root rather than on the sprite, so the number stays upright when the block turns.
  SceneObject* label = Child(scene, root, "Text", {0, 0}, -0.01f);
  auto* text = label->AddComponent<engine::TextRenderer>();
  text->fontSize = kLabelSize;
  text->bold = true;
  text->outline = true;
  // A dark edge keeps the white number readable on the palest band.
  text->outlineColor = {0.08f, 0.08f, 0.2f, 0.5f};
  text->outlineWidth = 0.055f;
  text->sortingOrder = kLabelOrder;
  return root;
}

// --- pickups and diamonds --------------------------------------------------------------------------

SceneObject* BuildProp(Resources& res, Scene& scene, SceneObject* parent) {
  // Body, trigger and widget sit on the root, while the two looks are plain children. Switching
  // looks therefore leaves the physics alone.
  SceneObject* root = scene.Create("prop", parent);
  root->AddComponent<PropsWidget>();
  root->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
  auto* trigger = root->AddComponent<engine::CircleCollider2D>(kPickupRadius);
  // As a trigger it reports the overlap but does not deflect the ball.
  trigger->SetTrigger(true);
  SceneObject* dbl = Child(scene, root, "double");
  AddSprite(res, dbl, PieceArt::kDouble, kPickupOrder, {PieceArt::kPickupCanvas, PieceArt::kPickupCanvas});
  SceneObject* extra = Child(scene, root, "extra");
  AddSprite(res, extra, PieceArt::kExtraBall, kPickupOrder, {PieceArt::kPickupCanvas, PieceArt::kPickupCanvas});
  // A gentle breathing draws the eye to what can be collected.
  for (SceneObject* look : {dbl, extra}) {
    // The looks are scaled, not the root, so the trigger keeps its radius. At the peak the ring
    // reaches 24 * 1.1 = 26.4, still inside the trigger's 28.
    look->AddComponent<engine::TweenAnimation>()->AddClip(
        "breathe",
        [](SceneObject& o) {
          return engine::Tweens::DOScale(&o, engine::Vec3{1.1f, 1.1f, 1}, 0.6f)
              .SetEase(engine::Ease::InOutSine)
              .SetLoops(-1, engine::LoopType::Yoyo);
        },
        true);
  }
  // A new prop starts out as the extra ball; showing the double means switching both children.
  dbl->SetActive(false);
  return root;
}

// Collider and widget share the root here, so no forwarding component like the block's
// ChildBlockWidget is needed. The collider is 48 units across under a 70 unit picture, so the
// picture's margin does not stop balls.
SceneObject* BuildDiamond(Resources& res, Scene& scene, SceneObject* parent) {
  SceneObject* root = scene.Create("diamond", parent);
  root->AddComponent<DiamondWidget>();
  root->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
  root->AddComponent<engine::CircleCollider2D>(kDiamondRadius);
  SceneObject* look = Child(scene, root, "sprite");
  AddSprite(res, look, PieceArt::kDiamond, kPickupOrder, {70, 70});
  return root;
}

// --- feedback --------------------------------------------------------------------------------------

SceneObject* BuildText(Resources& res, Scene& scene, SceneObject* parent) {
  SceneObject* root = scene.Create("text", parent);
  root->AddComponent<TextWidget>();
  SceneObject* label = Child(scene, root, "Text");
  auto* text = label->AddComponent<engine::TextRenderer>();
  text->fontSize = 34.f;
  text->bold = true;
  text->outline = true;
  text->outlineColor = {0.05f, 0.05f, 0.15f, 0.6f};
  text->sortingOrder = kTextOrder;
  SceneObject* image = Child(scene, root, "image", {-40, 0});
  // At -40 with a width of 42 the icon covers -61 to -19, left of the label's centre. It starts
  // hidden, so a plain text shows no icon.
  AddSprite(res, image, PieceArt::kDiamond, kTextOrder, {42, 42});
  image->SetActive(false);
  return root;
}

SceneObject* BuildAnim(Resources& res, Scene& scene, SceneObject* parent) {
  SceneObject* root = scene.Create("anim", parent);
  root->AddComponent<AnimWidget>();
  SceneObject* coin = Child(scene, root, "coin");
  // Uses the text layer, so the coin passes over blast effects instead of behind them.
  AddSprite(res, coin, PieceArt::kCoin, kTextOrder, {56, 56});
  return root;
}

// Sets only what the bursts have in common. Life, speed and size are pairs with the low value
// first; sprite, blend, colours, drag and the start of play are left to the caller.
engine::ParticleSystem* AddBurst(SceneObject* o, int count, Vec2 life, Vec2 speed, Vec2 size) {
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->burstCount = count;
  ps->lifetime = life;
  ps->speed = speed;
  ps->size = size;
  ps->sortingOrder = kEffectOrder;
  return ps;
}

SceneObject* BuildBlockBurst(Resources& res, Scene& scene, SceneObject* parent, int shape) {
  SceneObject* root = scene.Create("ps", parent);
  auto* piece = root->AddComponent<PSWidget>();
  // As with BlockType, the first four PSType values must follow the shape numbers.
  piece->mType = static_cast<PSWidget::PSType>(shape);
  auto* ps = AddBurst(root, 22, {0.4f, 0.75f}, {1.4f, 4.f}, {0.1f, 0.2f});
  ps->gravity = {0, -7};
  ps->drag = 1.4f;
  ps->emitRadius = 0.3f;
  ps->sprite = res.LoadSprite(PieceArt::ShardPath(shape));
  // The widget is handed the chips' system only; the glints below are not known to it through this
  // pointer.
  piece->ps = ps;
  // White glints on top of the coloured chips, played with the burst each time it is shown.
  SceneObject* glints = Child(scene, root, "glints");
  auto* sparks = AddBurst(glints, 10, {0.2f, 0.4f}, {1.f, 3.f}, {0.12f, 0.22f});
  sparks->sprite = res.LoadSprite(PieceArt::kStar);
  sparks->blend = engine::BlendMode::Additive;
  sparks->drag = 2.f;
  sparks->emitRadius = 0.2f;
  // Makes the glints start by themselves when the object is enabled, which keeps them in step with
  // the chips when a burst is shown again.
  sparks->playOnEnable = true;
  return root;
}

SceneObject* BuildPickupBurst(Resources& res, Scene& scene, SceneObject* parent) {
  SceneObject* root = scene.Create("ps", parent);
  auto* piece = root->AddComponent<PSWidget>();
  piece->mType = PSWidget::PSType::PROPS_TOUCH;
  auto* ps = AddBurst(root, 14, {0.3f, 0.55f}, {0.8f, 2.4f}, {0.1f, 0.2f});
  ps->sprite = res.LoadSprite(PieceArt::kStar);
  ps->blend = engine::BlendMode::Additive;
  // Gives the widget the system to work with, as in the block burst.
  piece->ps = ps;
  return root;
}

// --- blast effects ---------------------------------------------------------------------------------

void AddPop(SceneObject* o, float from, float to, float seconds) {
  // Grows an object from one scale to another, fast at first and slowing towards the end.
  auto* anim = o->AddComponent<engine::TweenAnimation>();
  anim->AddClip(
      "pop",
      [from, to, seconds](SceneObject& self) {
        // The start scale is set inside the clip, so a replay begins small again instead of from
        // the size the last run ended at. The three numbers are captured by value because the
        // lambda outlives this call.
        self.SetLocalScale({from, from, 1});
        return engine::Tweens::DOScale(&self, engine::Vec3{to, to, 1}, seconds).SetEase(engine::Ease::OutCubic);
      },
      true);
}

SceneObject* BuildLineBoom(Resources& res, Scene& scene, SceneObject* parent) {
  SceneObject* root = scene.Create("EFF_lineboom", parent);
  SceneObject* beam = Child(scene, root, "beam");
  AddSprite(res, beam, PieceArt::kBeam, kEffectOrder, {200, 12});
  // Particles live in world units whatever the effect's scale.
  auto* sparks = AddBurst(root, 28, {0.3f, 0.55f}, {1.5f, 4.5f}, {0.1f, 0.2f});
  sparks->emitRadius = 0.15f;
  sparks->drag = 2.5f;
  sparks->sprite = res.LoadSprite(PieceArt::kStar);
  sparks->blend = engine::BlendMode::Additive;
  sparks->startColor = {0.55f, 0.9f, 1, 1};
  sparks->playOnEnable = true;
  auto* fade = root->AddComponent<FadeOut>();
  fade->hold = 0.12f;
  fade->duration = 0.35f;
  // Must outlast everything else in the effect: the fade ends at 0.12 + 0.35 = 0.47 seconds and
  // the longest spark lives 0.55. Lengthening either past 0.6 would cut it off.
  root->AddComponent<DestroySelf>()->timespan = 0.6f;
  return root;
}

SceneObject* BuildBomb(Resources& res, Scene& scene, SceneObject* parent) {
  SceneObject* root = scene.Create("EffectBomb", parent);
  SceneObject* ring = Child(scene, root, "ring");
  auto* shock = AddSprite(res, ring, PieceArt::kRing, kEffectOrder, {128, 128});
  shock->color = Color{1, 0.72f, 0.3f, 1};
  // The 128 unit ring grows from about 38 to 333 units across, while the flash goes from 90 to 210
  // and finishes sooner, at 0.3 seconds.
  AddPop(ring, 0.3f, 2.6f, 0.45f);
  SceneObject* flash = Child(scene, root, "flash");
  auto* light = AddSprite(res, flash, PieceArt::kLight, kEffectOrder, {150, 150});
  light->color = Color{1, 0.85f, 0.5f, 0.9f};
  AddPop(flash, 0.6f, 1.4f, 0.3f);
  auto* ps = AddBurst(root, 30, {0.4f, 0.9f}, {1.5f, 4.5f}, {0.1f, 0.22f});
  ps->startColor = {1, 0.85f, 0.35f, 1};
  ps->endColor = {1, 0.35f, 0.15f, 1};
  ps->drag = 1.5f;
  ps->sprite = res.LoadSprite(PieceArt::kSpark);
  ps->blend = engine::BlendMode::Additive;
  ps->playOnEnable = true;
  auto* fade = root->AddComponent<FadeOut>();
  fade->hold = 0.2f;
  fade->duration = 0.4f;
  root->AddComponent<ParticleTimeScale>();
  // Longer than in the line blast because sparks live up to 0.9 seconds, well past the fade's end
  // at 0.6.
  root->AddComponent<DestroySelf>()->timespan = 1.2f;
  return root;
}

// Unlike the blasts, this one gets neither FadeOut nor DestroySelf and its spin loops without end,
// so it stays until something else removes it.
SceneObject* BuildRandomGlow(Resources& res, Scene& scene, SceneObject* parent) {
  SceneObject* root = scene.Create("EFF_XW", parent);
  AddSprite(res, root, PieceArt::kGlow, kEffectOrder, {150, 150});
  SceneObject* ring = Child(scene, root, "ring");
  AddSprite(res, ring, PieceArt::kRainbowRing, kEffectOrder, {120, 120});
  ring->AddComponent<engine::TweenAnimation>()->AddClip(
      "spin",
      [](SceneObject& o) {
        // Starting from 0 makes each pass one whole turn. Since 0 and -360 look the same and the
        // easing is linear, the restart every 1.6 seconds shows no jump.
        o.SetLocalRotation(0);
        return engine::Tweens::DOLocalRotate(&o, -360.f, 1.6f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
      },
      true);
  return root;
}

SceneObject* BuildRandomLine(Resources& res, Scene& scene, SceneObject* parent) {
  // Lives at the scene root, so its numbers are world units.
  SceneObject* root = scene.Create("EFF_line", parent);
  auto* line = root->AddComponent<engine::LineRenderer>();
  line->startWidth = line->endWidth = 0.36f;
  line->startColor = {0.9f, 0.8f, 1, 1};
  line->endColor = {1, 1, 1, 1};
  line->sprite = res.LoadSprite(PieceArt::kBolt);
  line->blend = engine::BlendMode::Additive;
  line->sortingOrder = kEffectOrder;
  // Two points at the origin give the line a start and an end to move; until they are set apart it
  // has no length.
  line->points = {{0, 0}, {0, 0}};
  root->AddComponent<RandomLine>();
  SceneObject* end = Child(scene, root, "ps");
  // The burst has its own child object, so it can be placed at one end of the line without moving
  // the line.
  auto* ps = AddBurst(end, 10, {0.2f, 0.4f}, {0.6f, 1.8f}, {0.05f, 0.1f});
  ps->startColor = {0.85f, 0.7f, 1, 1};
  ps->sprite = res.LoadSprite(PieceArt::kStar);
  ps->blend = engine::BlendMode::Additive;
  return root;
}

SceneObject* BuildSpecialBorn(Resources& res, Scene& scene, SceneObject* parent) {
  SceneObject* root = scene.Create("EFF_zhuangtaiqiehuan", parent);
  SceneObject* ring = Child(scene, root, "ring");
  auto* r = AddSprite(res, ring, PieceArt::kRing, kEffectOrder, {128, 128});
  r->color = {1, 1, 1, 0.9f};
  // Grows the ring from about 26 to 179 units in 0.4 seconds, a smaller sweep than the bomb's.
  AddPop(ring, 0.2f, 1.4f, 0.4f);
  auto* ps = AddBurst(root, 18, {0.3f, 0.6f}, {0.8f, 2.2f}, {0.05f, 0.1f});
  ps->sprite = res.LoadSprite(PieceArt::kSpark);
  ps->blend = engine::BlendMode::Additive;
  auto* fade = root->AddComponent<FadeOut>();
  fade->hold = 0.15f;
  fade->duration = 0.35f;
  // Leaves room for the fade, done at 0.5 seconds, and for sparks that live up to 0.6.
  root->AddComponent<DestroySelf>()->timespan = 0.8f;
  return root;
}

}  // namespace

// Call this before anything asks for a piece template. The builders run later, once per instance,
// so nothing is created in a scene here.
void RegisterPieceTemplates(Resources& res) {
  // The square block stands for the whole set: it is the first template registered below, so
  // finding it means an earlier call got here and a repeat does nothing.
  if (res.HasTemplate(Res::GAME_BLOCK_SQUARE)) return;  // once per resources
  PieceArt::RegisterAll(res);
  // The lambdas copy this pointer, so the Resources object must stay alive and in place for as
  // long as its templates can be used.
  Resources* r = &res;
  // The position in both arrays is the shape number, so their order must match PieceArt's: index 2
  // pairs the triangle block with the triangle burst.
  const char* blockPaths[] = {Res::GAME_BLOCK_SQUARE, Res::GAME_BLOCK_CIRCLE, Res::GAME_BLOCK_TRIANGLE,
                              Res::GAME_BLOCK_PENTAGON};
  const char* burstPaths[] = {Res::GAME_PS_SQUARE, Res::GAME_PS_CIRCLE, Res::GAME_PS_TRIANGLE, Res::GAME_PS_PENTAGON};
  for (int shape = 0; shape < 4; ++shape) {
    // The shape is captured by value, giving each template its own number; a reference would
    // dangle once the loop ends.
    res.RegisterTemplate(blockPaths[shape], [r, shape](Scene& s, SceneObject* p) { return BuildBlock(*r, s, p, shape); });
    res.RegisterTemplate(burstPaths[shape],
                         [r, shape](Scene& s, SceneObject* p) { return BuildBlockBurst(*r, s, p, shape); });
  }
  res.RegisterTemplate(Res::GAME_PS_PROPS, [r](Scene& s, SceneObject* p) { return BuildPickupBurst(*r, s, p); });
  res.RegisterTemplate(Res::GAME_PROP, [r](Scene& s, SceneObject* p) { return BuildProp(*r, s, p); });
  res.RegisterTemplate(Res::GAME_DIAMOND, [r](Scene& s, SceneObject* p) { return BuildDiamond(*r, s, p); });
  res.RegisterTemplate(Res::GAME_TEXT, [r](Scene& s, SceneObject* p) { return BuildText(*r, s, p); });
  res.RegisterTemplate(Res::GAME_ANIM, [r](Scene& s, SceneObject* p) { return BuildAnim(*r, s, p); });
  res.RegisterTemplate(Res::EFF_LINEBOOM, [r](Scene& s, SceneObject* p) { return BuildLineBoom(*r, s, p); });
  res.RegisterTemplate(Res::EFF_BOMB, [r](Scene& s, SceneObject* p) { return BuildBomb(*r, s, p); });
  res.RegisterTemplate(Res::EFF_XW, [r](Scene& s, SceneObject* p) { return BuildRandomGlow(*r, s, p); });
  res.RegisterTemplate(Res::EFF_LINE, [r](Scene& s, SceneObject* p) { return BuildRandomLine(*r, s, p); });
  res.RegisterTemplate(Res::EFF_SPECIAL_BORN, [r](Scene& s, SceneObject* p) { return BuildSpecialBorn(*r, s, p); });
}
