#include "scene/BoardScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/BottomChildWidget.h"
#include "game/BottomWidget.h"
#include "game/DotWidget.h"
#include "game/GameSingle.h"
#include "game/TopWidget.h"
#include "game/TouchBase.h"
#include "game/utils.h"
#include "scene/AimDotsAtWall.h"
#include "scene/BallArt.h"
#include "scene/ArtPainter.h"
#include "scene/DotTemplate.h"
#include "scene/PieceArt.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Draw orders of the board, back to front (blocks draw at -13 and -12, balls at 5).
constexpr int kOrderBackdrop = -40;
constexpr int kOrderField = -30;
constexpr int kOrderIce = 0;
constexpr int kOrderAim = 3;
constexpr int kOrderLauncher = 8;
constexpr int kOrderBar = 10;

// One palette for the board: deep navy, lighter where play happens, cool blue light on the edges.
const Color kNavyTop = Color::RGB8(22, 28, 72);
const Color kNavyBottom = Color::RGB8(10, 13, 36);
const Color kFieldTop = Color::RGB8(30, 40, 96);
const Color kFieldBottom = Color::RGB8(18, 25, 64);
const Color kWall = Color::RGB8(34, 46, 104);
const Color kEdge = Color{0.5f, 0.66f, 1.f, 0.6f};
const Color kBar = Color::RGB8(16, 21, 54);
const Color kBarLine = Color::RGB8(150, 190, 255);
const Color kBarGlow = Color{0.35f, 0.55f, 1.f, 0.75f};
const Color kGlass = Color{0.55f, 0.8f, 1.f, 0.16f};
const Color kGlassCore = Color{0.75f, 0.9f, 1.f, 0.5f};
constexpr float kEdgeWidth = 3.f;

struct Layout {
  float halfH;
  float barY;
  float gridTop;
  float launcherY;
  float glassY;
  float ceilingY;
};

Layout MakeLayout() {
  Layout l{};
  l.halfH = utils::GetScreenHeight() * 0.5f;
  l.barY = -l.halfH + BoardScene::kBarAboveBottom;
  // The blocks container sits 90 above the bar and the grid is (height - 327) high.
  l.gridTop = l.barY + 90.f + (std::floor(utils::GetScreenHeight()) - 327.f);
  l.launcherY = l.halfH - BoardScene::kLauncherBelowTop;
  l.glassY = l.halfH - BoardScene::kGlassBelowTop;
  l.ceilingY = l.halfH - BoardScene::kCeilingBelowTop;
  return l;
}

SceneObject* Child(engine::Scene& scene, const char* name, SceneObject* parent, Vec3 pos = {}) {
  SceneObject* o = scene.Create(name, parent);
  o->SetLocalPosition(pos);
  return o;
}

engine::ShapeRenderer* AddRect(SceneObject* o, Vec2 size, Color c, int order) {
  auto* shape = o->AddComponent<engine::ShapeRenderer>();
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  shape->SetPolygon({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
  shape->color = c;
  shape->sortingOrder = order;
  return shape;
}

// A vertical colour ramp: smooth, so a handful of pixels stretched over any height stays clean.
std::shared_ptr<engine::Sprite> VerticalRamp(Color top, Color bottom) {
  constexpr int h = 256;
  auto s = engine::Sprite::Create(4, h);
  for (int y = 0; y < h; ++y) {
    const Color c = Color::Lerp(top, bottom, (y + 0.5f) / h);
    for (int x = 0; x < 4; ++x) s->SetPixel(x, y, engine::Color32::From(c));
  }
  s->MarkChanged();
  return s;
}

// A soft horizontal band, brightest on its centre line: the glow of a neon line.
std::shared_ptr<engine::Sprite> GlowBand() {
  constexpr int h = 64;
  auto s = engine::Sprite::Create(4, h);
  for (int y = 0; y < h; ++y) {
    const float v = std::fabs((y + 0.5f) / h * 2.f - 1.f);
    const float a = (1.f - v) * (1.f - v);
    for (int x = 0; x < 4; ++x) s->SetPixel(x, y, engine::Color32::From({1, 1, 1, a}));
  }
  s->MarkChanged();
  return s;
}

engine::SpriteRenderer* AddPicture(SceneObject* o, std::shared_ptr<engine::Sprite> sprite, Vec2 size, Color c,
                                   int order) {
  auto* r = o->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->size = size;
  r->color = c;
  r->sortingOrder = order;
  return r;
}

// A thin light line on the side of a wall that faces the play field.
void AddInnerEdge(engine::Scene& scene, SceneObject* wall, Vec2 size, Vec2 inward) {
  SceneObject* edge = Child(scene, "edge", wall,
                            {inward.x * (size.x - kEdgeWidth) * 0.5f, inward.y * (size.y - kEdgeWidth) * 0.5f, 0});
  const Vec2 edgeSize = inward.x != 0 ? Vec2{kEdgeWidth, size.y} : Vec2{size.x, kEdgeWidth};
  AddRect(edge, edgeSize, kEdge, kOrderBar + 1);
}

// A static collider on the given layer (no body: it is a wall).
SceneObject* Solid(engine::Scene& scene, const char* name, SceneObject* parent, Vec3 pos, Vec2 size, int layer,
                   Color look, int order) {
  SceneObject* o = Child(scene, name, parent, pos);
  o->SetLayer(layer);
  o->AddComponent<engine::BoxCollider2D>(size);
  if (look.a > 0) AddRect(o, size, look, order);
  return o;
}

void BuildWalls(engine::Scene& scene, SceneObject* root, const Layout& l) {
  const float t = BoardScene::kWallThickness;
  float lowerTop = l.glassY, lowerBottom = -l.halfH;
  float lowerH = lowerTop - lowerBottom, lowerY = (lowerTop + lowerBottom) * 0.5f;
  float upperH = l.ceilingY - l.glassY, upperY = (l.ceilingY + l.glassY) * 0.5f;
  SceneObject* left = Solid(scene, "wallLeft", root, {-BoardScene::kWallX, lowerY, 0}, {t, lowerH},
                            BoardScene::kLayerWall, kWall, kOrderBar);
  SceneObject* right = Solid(scene, "wallRight", root, {BoardScene::kWallX, lowerY, 0}, {t, lowerH},
                             BoardScene::kLayerWall, kWall, kOrderBar);
  // The walls beside the launcher keep a fresh ball on its straight flight.
  SceneObject* upLeft = Solid(scene, "SpLeft_top", root, {-BoardScene::kWallX, upperY, 0}, {t, upperH},
                              BoardScene::kLayerWall, kWall, kOrderBar);
  SceneObject* upRight = Solid(scene, "SpRight_top", root, {BoardScene::kWallX, upperY, 0}, {t, upperH},
                               BoardScene::kLayerWall, kWall, kOrderBar);
  SceneObject* ceiling = Solid(scene, "topWall", root, {0, l.ceilingY + t * 0.5f, 0}, {2 * BoardScene::kWallX + t, t},
                               BoardScene::kLayerWall, kWall, kOrderBar);
  AddInnerEdge(scene, left, {t, lowerH}, {1, 0});
  AddInnerEdge(scene, right, {t, lowerH}, {-1, 0});
  AddInnerEdge(scene, upLeft, {t, upperH}, {1, 0});
  AddInnerEdge(scene, upRight, {t, upperH}, {-1, 0});
  AddInnerEdge(scene, ceiling, {2 * BoardScene::kWallX - t, t}, {0, -1});
  // Released balls pass down through the glass; bouncing balls cannot climb back into the launcher.
  SceneObject* glass = Solid(scene, "BoLiLine", root, {0, l.glassY, 0}, {2 * BoardScene::kWallX, BoardScene::kGlassThickness},
                             BoardScene::kLayerGlass, kGlass, kOrderLauncher);
  AddRect(Child(scene, "core", glass), {2 * BoardScene::kWallX - t, 1.5f}, kGlassCore, kOrderLauncher);
}

void AddMarkers(engine::Scene& scene, SceneObject* parent, int count, float spacing) {
  for (int i = 0; i < count; ++i) Child(scene, ("dot" + std::to_string(i)).c_str(), parent, {spacing * i, 0, 0});
}

BottomWidget* BuildBottomBar(engine::Scene& scene, SceneObject* root, const Layout& l) {
  SceneObject* barObj = Child(scene, "BottomWidget", root, {0, l.barY, 0});
  float stripH = l.barY + BoardScene::kBarThickness * 0.5f + l.halfH;
  SceneObject* strip = Child(scene, "strip", barObj, {0, BoardScene::kBarThickness * 0.5f - stripH * 0.5f, 0});
  AddPicture(strip, VerticalRamp(Color::RGB8(24, 32, 80), kBar), {720.f, stripH}, Color::White(), kOrderBar);
  SceneObject* collider = Solid(scene, "bottomCollider", barObj, {0, 0, 0}, {2 * BoardScene::kWallX, BoardScene::kBarThickness},
                                BoardScene::kLayerBottom, Color::Clear(), kOrderBar + 1);
  // The floor the balls land on, drawn as a neon line along the collider's top.
  const float top = BoardScene::kBarThickness * 0.5f - 2.f;
  AddPicture(Child(scene, "glow", collider, {0, top, 0}), GlowBand(), {2 * BoardScene::kWallX, 44.f}, kBarGlow,
             kOrderBar + 1);
  AddRect(Child(scene, "line", collider, {0, top, 0}), {2 * BoardScene::kWallX - 8.f, 5.f}, kBarLine, kOrderBar + 2);
  collider->AddComponent<BottomChildWidget>();
  auto* bar = barObj->AddComponent<BottomWidget>();
  bar->dotsCount = 3;
  bar->dotsLeftParent = Child(scene, "dotsLeftParent", barObj, {-300, 0, 0});
  bar->dotsRightParent = Child(scene, "dotsRightParent", barObj, {220, 0, 0});
  AddMarkers(scene, bar->dotsLeftParent, bar->dotsCount, 30.f);
  AddMarkers(scene, bar->dotsRightParent, bar->dotsCount, 30.f);
  return bar;
}

void BuildAimLine(engine::Scene& scene, TopWidget& top, SceneObject* board) {
  static std::shared_ptr<engine::Sprite> dotPic = engine::SpriteCanvas::Disc(48);
  top.dotEmiter = Child(scene, "dotEmiter", &top.gameObject());
  top.dotEmiterDots = Child(scene, "dotEmiterDots", top.dotEmiter);
  // Dots fade along the line; the controller scales the line by the finger's depth.
  constexpr int kDots = 14;
  for (int i = 1; i <= kDots; ++i) {
    SceneObject* d = Child(scene, "aimDot", top.dotEmiterDots, {0, -44.f * i, 0});
    auto* r = d->AddComponent<engine::SpriteRenderer>();
    r->sprite = dotPic;
    float size = 15.f - 0.45f * i;
    r->size = {size, size};
    r->color = Color{0.92f, 0.96f, 1, 0.95f - 0.045f * i};
    r->sortingOrder = kOrderAim;
  }
  // The line folds at the walls where the ball's centre turns back.
  top.dotEmiterDots->AddComponent<AimDotsAtWall>()->Watch(
      board, BoardScene::kWallX - BoardScene::kWallThickness / 2 - DotTemplate::kBallSize / 2);
}

// Soft light, either round a hollow centre (the launcher's housing) or from a point.
std::shared_ptr<engine::Sprite> SoftLight(bool hollow) {
  ArtPainter art(130, 130, 1.f, hollow ? "board/launcherGlow" : "board/light");
  const float core = hollow ? 30.f : 0.f;
  art.Halo([core](Vec2 p) { return ArtPainter::Circle(p, core); }, Color::White(), 64.f - core, !hollow);
  return art.sprite();
}

// A rail beside the launcher: a capsule bright at its inner end, fading towards the wall.
std::shared_ptr<engine::Sprite> RailPicture() {
  ArtPainter art(110, 12, 2.f, "board/rail");
  art.Fill([](Vec2 p) { return ArtPainter::Box(p, {55, 6}, 6); },
           [](Vec2 p, float) { return Color{1, 1, 1, 0.3f + 0.7f * ArtPainter::Smooth(-55, 55, p.x)}; });
  return art.sprite();
}

TopWidget* BuildLauncher(engine::Scene& scene, SceneObject* root, const Layout& l) {
  SceneObject* topObj = Child(scene, "TopWidget", root, {0, l.launcherY, 0});
  auto* top = topObj->AddComponent<TopWidget>();
  SceneObject* housing = Child(scene, "housing", topObj, {0, 4, 0.05f});
  AddPicture(Child(scene, "glow", housing), SoftLight(true), {130, 130}, Color{0.45f, 0.65f, 1.f, 0.55f},
             kOrderLauncher - 1);
  auto* hr = housing->AddComponent<engine::ShapeRenderer>();
  hr->SetCircle(30.f);
  hr->color = Color{0.25f, 0.36f, 0.8f, 0.3f};  // see-through: the next ball waits inside
  hr->outlineWidth = 3.5f;
  hr->outlineColor = Color{0.62f, 0.78f, 1.f, 1.f};
  hr->sortingOrder = kOrderLauncher;

  top->dotsDownTran = Child(scene, "dotsDownTran", topObj);
  top->dotsDownCount = 3;
  AddMarkers(scene, top->dotsDownTran, top->dotsDownCount, 36.f);
  top->dotsUpLeftTran = Child(scene, "dotsUpLeftTran", topObj, {-200, 0, 0});
  top->dotsUpLeftTran1 = Child(scene, "dotsUpLeftTran1", topObj, {-240, 0, 0});
  top->dotsUpRightTran = Child(scene, "dotsUpRightTran", topObj, {200, 0, 0});
  top->dotsUpRightTran1 = Child(scene, "dotsUpRightTran1", topObj, {240, 0, 0});
  top->dotsMiddleTran = Child(scene, "dotsMiddleTran", topObj, {0, 30, 0});
  for (auto [name, x] : {std::pair{"spLeft", -90.f}, std::pair{"spRight", 90.f}}) {
    SceneObject* side = Child(scene, name, topObj, {x, 4, 0.05f});
    auto* sr = side->AddComponent<engine::SpriteRenderer>();
    sr->sprite = RailPicture();
    sr->size = {110.f, 12.f};
    sr->color = Color{0.5f, 0.66f, 1.f, 0.9f};
    sr->flipX = x > 0;  // bright at the housing, fading outwards
    sr->sortingOrder = kOrderLauncher;
    (x < 0 ? top->spLeft : top->spRight) = sr;
  }
  BuildAimLine(scene, *top, root);
  return top;
}

SceneObject* BuildIce(engine::Engine& engine, SceneObject* root, const Layout& l) {
  float gridBottom = l.barY + 10.f;
  float h = l.gridTop - gridBottom;
  SceneObject* ice = Child(engine.scene(), "iceObj", root, {0, gridBottom + h * 0.5f, -0.05f});
  auto* sr = ice->AddComponent<engine::SpriteRenderer>();
  const float w = 2 * BoardScene::kWallX - BoardScene::kWallThickness;
  sr->sprite = PieceArt::MakeIce(w, h);
  sr->size = {w, h};
  sr->color = Color{1, 1, 1, 0};
  sr->sortingOrder = kOrderIce;
  auto fade = [sr](float to, float seconds) {
    return engine::Tweens::DOColor([sr] { return sr->color; }, [sr](Color c) { sr->color = c; },
                                   Color{1, 1, 1, to}, seconds);
  };
  ice->AddComponent<engine::TweenAnimation>()->AddClip("ice_show", [fade](SceneObject&) { return fade(1.f, 0.35f); });
  ice->AddComponent<engine::TweenAnimation>()->AddClip("ice_hide", [fade](SceneObject&) { return fade(0.f, 0.35f); });
  return ice;
}

void BuildBackdrop(engine::Scene& scene, SceneObject* root, const Layout& l) {
  // Wider than any window, so a wide screen shows the same navy beside the board.
  SceneObject* back = Child(scene, "backdrop", root, {0, 0, 0.5f});
  AddPicture(back, VerticalRamp(kNavyTop, kNavyBottom), {4000.f, 2 * l.halfH}, Color::White(), kOrderBackdrop);
  float gridBottom = l.barY + 10.f;
  SceneObject* field = Child(scene, "field", root, {0, (l.ceilingY + gridBottom) * 0.5f, 0.4f});
  AddPicture(field, VerticalRamp(kFieldTop, kFieldBottom), {2 * BoardScene::kWallX, l.ceilingY - gridBottom},
             Color::White(), kOrderField);
  // Light falls on the field from the launcher.
  SceneObject* light = Child(scene, "light", field, {0, (l.ceilingY - gridBottom) * 0.5f, 0});
  AddPicture(light, SoftLight(false), {900, 900}, Color{0.4f, 0.55f, 1.f, 0.22f}, kOrderField);
}

}  // namespace

void BoardScene::SetupPhysicsLayers(engine::Physics2D& physics) {
  physics.SetLayerName(kLayerBallsCrash, DotWidget::kLayerCrash);
  physics.SetLayerName(kLayerBallsFly, DotWidget::kLayerFly);
  physics.SetLayerName(kLayerBallShot, DotWidget::kLayerShot);
  physics.SetLayerName(kLayerWall, "wall");
  physics.SetLayerName(kLayerBottom, "bottom");
  physics.SetLayerName(kLayerGlass, "glass");
  const int balls[] = {kLayerBallsCrash, kLayerBallsFly, kLayerBallShot};
  for (int a : balls)
    for (int b : balls) physics.SetLayerCollision(a, b, false);
  // A ball in the launcher or dropping into it touches only walls and the bar: never the pieces.
  for (int other = 0; other < 32; ++other)
    if (other != kLayerWall && other != kLayerBottom) physics.SetLayerCollision(kLayerBallsCrash, other, false);
  // A released ball passes down through the glass. So does one in free flight: a ball that hit the
  // walls beside the launcher before it cleared the glass would otherwise rest on it for ever and the
  // volley could never end.
  physics.SetLayerCollision(kLayerBallShot, kLayerGlass, false);
  physics.SetLayerCollision(kLayerBallsFly, kLayerGlass, false);
}

void BoardScene::RegisterResources(engine::Engine& engine) {
  auto* resources = engine.Get<engine::Resources>();
  if (!resources) return;
  if (!resources->HasTemplate("prefabs/dot")) DotTemplate::Register(*resources);
  BallArt::RegisterAll(*resources);
}

GameSingle* BoardScene::Build(engine::Engine& engine, SceneObject* canvas) {
  auto* physics = engine.Get<engine::Physics2D>();
  if (!physics) {
    engine::Log().error("the board needs the physics system");
    return nullptr;
  }
  SetupPhysicsLayers(*physics);
  RegisterResources(engine);
  engine::Scene& scene = engine.scene();
  const Layout l = MakeLayout();

  // Built inactive and switched on at the end, so every component wakes with its links in place.
  SceneObject* root = scene.Create("GameSingle", canvas);
  root->SetActive(false);
  root->AddComponent<TouchBase>();
  auto* game = root->AddComponent<GameSingle>();
  game->bounceMat = std::make_shared<engine::PhysicsMaterial2D>(0.7f, 0.f);

  BuildBackdrop(scene, root, l);
  game->blocksParent = Child(scene, "blocksParent", root);
  game->dotsParent = Child(scene, "dotsParent", root);
  game->textParent = Child(scene, "textParent", root, {0, 0, -0.2f});
  game->psParent = Child(scene, "psParent", root, {0, 0, -0.1f});
  BuildWalls(scene, root, l);
  game->bottomWidget = BuildBottomBar(scene, root, l);
  game->topWidget = BuildLauncher(scene, root, l);
  game->iceObj = BuildIce(engine, root, l);

  if (auto* render = engine.Get<engine::RenderSystem>()) {
    game->screenToWorld = [render](Vec3 screen) {
      Vec2 w = render->camera().ScreenToWorld(screen.xy());
      return Vec3{w.x, w.y, 0};
    };
  }
  root->SetActive(true);
  return game;
}
