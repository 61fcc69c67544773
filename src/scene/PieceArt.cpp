#include "scene/PieceArt.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/resources/Resources.h"

using engine::Color;
using engine::Paint;
using engine::Sprite;
using engine::SpriteCanvas;
using engine::Vec2;

namespace {

// Block pictures are drawn at two pixels per canvas unit so they stay crisp on large phones.
constexpr float kPpu = 2.f;
constexpr float kCanvasUnits = PieceArt::kBlockCanvas;

// Local units around the picture's centre (y up) to sprite pixels (y down).
struct Frame {
  float size;  // picture size in local units
  float ppu;
  Vec2 operator()(Vec2 local) const { return {(size * 0.5f + local.x) * ppu, (size * 0.5f - local.y) * ppu}; }
  float px(float units) const { return units * ppu; }
};

std::shared_ptr<Sprite> NewSprite(float units, float ppu, const char* name) {
  const int px = static_cast<int>(std::lround(units * ppu));
  auto s = Sprite::Create(px, px, ppu);
  s->name = name;
  return s;
}

std::vector<Vec2> ToPixels(const std::vector<Vec2>& local, const Frame& f) {
  std::vector<Vec2> out;
  out.reserve(local.size());
  for (Vec2 p : local) out.push_back(f(p));
  return out;
}

std::vector<Vec2> Scaled(const std::vector<Vec2>& pts, float k) {
  std::vector<Vec2> out;
  for (Vec2 p : pts) out.push_back(p * k);
  return out;
}

// Fills one block shape (in local units) with a paint; grow widens it outwards.
void FillShape(SpriteCanvas& c, const Frame& f, int shape, float grow, const Paint& paint) {
  switch (shape) {
    case 0: {
      const float h = PieceArt::kSquareHalf + grow;
      const Vec2 tl = f({-h, h});
      c.FillRoundedRect({tl.x, tl.y, f.px(2 * h), f.px(2 * h)}, f.px(12 + grow), paint);
      break;
    }
    case 1:
      c.FillCircle(f({0, 0}), f.px(PieceArt::kCircleRadius + grow), paint);
      break;
    default: {
      const auto outline = PieceArt::Outline(shape);
      const float r = shape == 2 ? PieceArt::kTriangleRadius : PieceArt::kPentagonRadius;
      const auto px = ToPixels(Scaled(outline, (r + grow * 1.6f) / r), f);
      c.FillPolygon(px, paint);
      break;
    }
  }
}

std::shared_ptr<Sprite> DrawBlock(int shape) {
  auto s = NewSprite(kCanvasUnits, kPpu, PieceArt::BlockPath(shape));
  SpriteCanvas c(*s);
  const Frame f{kCanvasUnits, kPpu};
  // A soft darker rim, then the body with light from above, then a glossy cap: all in greys so the
  // renderer's tint gives every band its colour.
  FillShape(c, f, shape, 3.f, Paint::Solid({0.55f, 0.55f, 0.6f, 0.55f}));
  FillShape(c, f, shape, 0.f, Paint::Solid({0.72f, 0.72f, 0.76f, 1}));
  const Vec2 top = f({0, 48}), bottom = f({0, -48});
  FillShape(c, f, shape, -4.f, Paint::Linear(top, bottom, {1, 1, 1, 1}, {0.84f, 0.84f, 0.86f, 1}));
  return s;
}

std::shared_ptr<Sprite> DrawOutline(int shape) {
  auto s = NewSprite(kCanvasUnits, kPpu, PieceArt::OutlinePath(shape));
  SpriteCanvas c(*s);
  const Frame f{kCanvasUnits, kPpu};
  const Paint white = Paint::Solid({1, 1, 1, 0.9f});
  if (shape == 1) {
    c.Ring(f({0, 0}), f.px(PieceArt::kCircleRadius + 3), f.px(4), white);
    return s;
  }
  const auto pts = ToPixels(Scaled(PieceArt::Outline(shape), 1.06f), f);
  for (size_t i = 0; i < pts.size(); ++i) c.StrokeLine(pts[i], pts[(i + 1) % pts.size()], f.px(4), white);
  return s;
}

std::shared_ptr<Sprite> DrawMash(int shape) {
  // A round halo whatever the shape, so it needs no turning with the block; the tint colours it.
  auto s = NewSprite(kCanvasUnits, kPpu, PieceArt::MashPath(shape));
  SpriteCanvas c(*s);
  const Frame f{kCanvasUnits, kPpu};
  c.Glow(f({0, 0}), f.px(kCanvasUnits * 0.5f), {1, 1, 1, 0.55f});
  return s;
}

std::shared_ptr<Sprite> DrawGlow(const char* name, float units, Color color) {
  auto s = NewSprite(units, 1.f, name);
  SpriteCanvas c(*s);
  c.Glow({units * 0.5f, units * 0.5f}, units * 0.5f, color);
  return s;
}

std::shared_ptr<Sprite> DrawArrow() {
  constexpr float w = 84, h = 30;
  auto s = Sprite::Create(static_cast<int>(w * kPpu), static_cast<int>(h * kPpu), kPpu);
  s->name = PieceArt::kArrow;
  SpriteCanvas c(*s);
  auto P = [&](float x, float y) { return Vec2{(w * 0.5f + x) * kPpu, (h * 0.5f - y) * kPpu}; };
  const Color shadow{0.1f, 0.12f, 0.25f, 0.45f};
  const Color white{1, 1, 1, 1};
  for (int pass = 0; pass < 2; ++pass) {
    const float g = pass == 0 ? 2.5f : 0.f;
    const Paint paint = Paint::Solid(pass == 0 ? shadow : white);
    c.StrokeLine(P(-28, 0), P(28, 0), (6 + 2 * g) * kPpu, paint);
    const std::array<Vec2, 3> right{P(41 + g, 0), P(24 - g, 13 + g), P(24 - g, -13 - g)};
    const std::array<Vec2, 3> left{P(-41 - g, 0), P(-24 + g, -13 - g), P(-24 + g, 13 + g)};
    c.FillPolygon(right, paint);
    c.FillPolygon(left, paint);
  }
  return s;
}

std::shared_ptr<Sprite> DrawBoom() {
  constexpr float u = 64;
  auto s = NewSprite(u, kPpu, PieceArt::kBoom);
  SpriteCanvas c(*s);
  const Frame f{u, kPpu};
  c.Glow(f({14, 18}), f.px(14), {1, 0.85f, 0.3f, 0.9f});
  c.StrokeLine(f({6, 10}), f({14, 18}), f.px(4), Paint::Solid({0.55f, 0.4f, 0.25f, 1}));
  c.FillCircle(f({-3, -4}), f.px(20), Paint::Radial(f({-9, 4}), f.px(26), {0.38f, 0.4f, 0.5f, 1}, {0.08f, 0.08f, 0.14f, 1}));
  c.FillCircle(f({-10, 3}), f.px(5), Paint::Solid({1, 1, 1, 0.55f}));
  c.FillCircle(f({14, 18}), f.px(4), Paint::Solid({1, 1, 0.8f, 1}));
  return s;
}

std::shared_ptr<Sprite> DrawRandom() {
  auto s = NewSprite(kCanvasUnits, kPpu, PieceArt::kRandom);
  SpriteCanvas c(*s);
  const Frame f{kCanvasUnits, kPpu};
  // A rainbow wheel: six coloured wedges around a white star, unmistakable next to plain blocks.
  const std::array<Color, 6> wedge{Color::RGB8(255, 84, 104), Color::RGB8(255, 170, 60), Color::RGB8(250, 230, 70),
                                   Color::RGB8(90, 220, 120), Color::RGB8(70, 170, 255), Color::RGB8(170, 100, 255)};
  c.FillCircle(f({0, 0}), f.px(50), Paint::Solid({0.1f, 0.1f, 0.2f, 0.6f}));
  for (int i = 0; i < 6; ++i) {
    const float a0 = (90.f + 60.f * i) * engine::kDeg2Rad, a1 = (90.f + 60.f * (i + 1)) * engine::kDeg2Rad;
    std::array<Vec2, 3> tri{f({0, 0}), f({47 * std::cos(a0), 47 * std::sin(a0)}), f({47 * std::cos(a1), 47 * std::sin(a1)})};
    c.FillPolygon(tri, Paint::Solid(wedge[i]));
  }
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    const float a = (90.f + 36.f * i) * engine::kDeg2Rad;
    const float r = i % 2 == 0 ? 26.f : 11.f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  // The star is concave: draw it as five kites from the centre.
  for (int i = 0; i < 10; i += 2) {
    std::array<Vec2, 4> kite{f({0, 0}), f(star[(i + 9) % 10]), f(star[i]), f(star[(i + 1) % 10])};
    c.FillPolygon(kite, Paint::Solid({1, 1, 1, 1}));
  }
  return s;
}

std::shared_ptr<Sprite> DrawExtraBall() {
  constexpr float u = 64;
  auto s = NewSprite(u, kPpu, PieceArt::kExtraBall);
  SpriteCanvas c(*s);
  const Frame f{u, kPpu};
  c.Glow(f({0, 0}), f.px(31), {0.5f, 1, 0.7f, 0.5f});
  c.Ring(f({0, 0}), f.px(24), f.px(4), Paint::Solid({1, 1, 1, 1}));
  c.FillCircle(f({0, 0}), f.px(13), Paint::Radial(f({-4, 4}), f.px(16), {1, 1, 1, 1}, {0.75f, 0.9f, 1, 1}));
  return s;
}

std::shared_ptr<Sprite> DrawDouble() {
  constexpr float u = 64;
  auto s = NewSprite(u, kPpu, PieceArt::kDouble);
  SpriteCanvas c(*s);
  const Frame f{u, kPpu};
  c.Glow(f({0, 0}), f.px(31), {1, 0.7f, 0.3f, 0.5f});
  c.Ring(f({0, 0}), f.px(24), f.px(4), Paint::Solid({1, 0.85f, 0.35f, 1}));
  c.FillCircle(f({-6, -4}), f.px(9), Paint::Solid({1, 1, 1, 1}));
  c.FillCircle(f({7, 5}), f.px(12), Paint::Solid({1, 0.95f, 0.75f, 1}));
  return s;
}

std::shared_ptr<Sprite> DrawDiamond(const char* name, float u) {
  auto s = NewSprite(u, kPpu, name);
  SpriteCanvas c(*s);
  const Frame f{u, kPpu};
  const float k = u / 64.f;
  auto L = [&](float x, float y) { return f({x * k, y * k}); };
  c.Glow(L(0, 0), f.px(30 * k), {0.4f, 0.9f, 1, 0.45f});
  const std::array<Vec2, 5> gem{L(-24, 8), L(-12, 20), L(12, 20), L(24, 8), L(0, -24)};
  c.FillPolygon(gem, Paint::Linear(L(0, 20), L(0, -24), {0.7f, 0.97f, 1, 1}, {0.1f, 0.55f, 0.95f, 1}));
  const std::array<Vec2, 4> crown{L(-24, 8), L(-12, 20), L(12, 20), L(24, 8)};
  c.FillPolygon(crown, Paint::Solid({0.85f, 1, 1, 0.8f}));
  const std::array<Vec2, 3> facet{L(-8, 8), L(8, 8), L(0, -20)};
  c.FillPolygon(facet, Paint::Solid({1, 1, 1, 0.35f}));
  return s;
}

std::shared_ptr<Sprite> DrawIce() {
  // Low resolution on purpose: the overlay is soft and covers the whole board.
  constexpr int w = 180, h = 260;
  auto s = Sprite::Create(w, h, 0.25f);
  s->name = PieceArt::kIce;
  SpriteCanvas c(*s);
  c.FillRect({0, 0, float(w), float(h)},
             Paint::Linear({0, 0}, {0, float(h)}, {0.75f, 0.92f, 1, 0.30f}, {0.55f, 0.8f, 1, 0.42f}));
  c.FillRect({0, 0, 6, float(h)}, Paint::Solid({1, 1, 1, 0.35f}));
  c.FillRect({w - 6.f, 0, 6, float(h)}, Paint::Solid({1, 1, 1, 0.35f}));
  // Frost crystals: small six-armed stars on a fixed scatter, denser than they are big.
  uint32_t seed = 0x1ce5u;
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 26; ++i) {
    const Vec2 at{next(8, w - 8.f), next(8, h - 8.f)};
    const float r = next(2.5f, 6.5f);
    const float turn = next(0, 60);
    for (int arm = 0; arm < 3; ++arm) {
      const float a = (turn + 60.f * arm) * engine::kDeg2Rad;
      const Vec2 d{r * std::cos(a), r * std::sin(a)};
      c.StrokeLine(at - d, at + d, 0.9f, Paint::Solid({1, 1, 1, 0.55f}));
    }
    c.Glow(at, r * 0.9f, {1, 1, 1, 0.3f});
  }
  return s;
}

std::shared_ptr<Sprite> DrawBeam() {
  constexpr int w = 256, h = 32;
  auto s = Sprite::Create(w, h, static_cast<float>(w) / 200.f);  // 200 local units long
  s->name = PieceArt::kBeam;
  SpriteCanvas c(*s);
  for (int i = 0; i < 6; ++i) {
    const float t = 16.f - 2.5f * i;
    c.FillRoundedRect({0, 16 - t, float(w), 2 * t}, t, Paint::Solid({0.6f, 0.95f, 1, 0.12f + 0.05f * i}));
  }
  c.FillRoundedRect({0, 13, float(w), 6}, 3, Paint::Solid({1, 1, 1, 1}));
  return s;
}

std::shared_ptr<Sprite> DrawBolt() {
  constexpr int w = 256, h = 48;
  auto s = Sprite::Create(w, h, 100.f);
  s->name = PieceArt::kBolt;
  SpriteCanvas c(*s);
  const std::array<Vec2, 9> pts{Vec2{0, 24}, Vec2{30, 14}, Vec2{62, 32}, Vec2{96, 12}, Vec2{128, 30},
                                Vec2{160, 10}, Vec2{194, 34}, Vec2{226, 16}, Vec2{256, 24}};
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    c.StrokeLine(pts[i], pts[i + 1], 14, Paint::Solid({0.7f, 0.5f, 1, 0.25f}));
    c.StrokeLine(pts[i], pts[i + 1], 4, Paint::Solid({1, 1, 1, 1}));
  }
  return s;
}

std::shared_ptr<Sprite> DrawRing(const char* name, Color color) {
  constexpr float u = 128;
  auto s = NewSprite(u, 1.f, name);
  SpriteCanvas c(*s);
  c.Ring({u / 2, u / 2}, 52, 10, Paint::Solid(color.WithAlpha(color.a * 0.4f)));
  c.Ring({u / 2, u / 2}, 52, 4, Paint::Solid(color));
  return s;
}

std::shared_ptr<Sprite> DrawShard(int shape) {
  // Small white shape for burst particles; the system tints it with the block's colour.
  constexpr float u = 24;
  auto s = NewSprite(u, 1.f, PieceArt::ShardPath(shape));
  SpriteCanvas c(*s);
  const Frame f{u, 1.f};
  const float k = 10.f / 48.f;
  switch (shape) {
    case 0: c.FillRoundedRect({2, 2, 20, 20}, 3, Paint::Solid({1, 1, 1, 1})); break;
    case 1: c.FillCircle({12, 12}, 10, Paint::Solid({1, 1, 1, 1})); break;
    default: {
      const auto px = ToPixels(Scaled(PieceArt::Outline(shape), k), f);
      c.FillPolygon(px, Paint::Solid({1, 1, 1, 1}));
    }
  }
  return s;
}

}  // namespace

const char* PieceArt::BlockPath(int shape) {
  static const char* paths[] = {kBlockSquare, kBlockCircle, kBlockTriangle, kBlockPentagon};
  return paths[(shape % 4 + 4) % 4];
}

const char* PieceArt::OutlinePath(int shape) {
  static const char* paths[] = {kOutlineSquare, kOutlineCircle, kOutlineTriangle, kOutlinePentagon};
  return paths[(shape % 4 + 4) % 4];
}

const char* PieceArt::MashPath(int shape) {
  static const char* paths[] = {"pieces/mashSquare", "pieces/mashCircle", "pieces/mashTriangle", "pieces/mashPentagon"};
  return paths[(shape % 4 + 4) % 4];
}

const char* PieceArt::ShardPath(int shape) {
  static const char* paths[] = {"pieces/shardSquare", "pieces/shardCircle", "pieces/shardTriangle",
                                "pieces/shardPentagon"};
  return paths[(shape % 4 + 4) % 4];
}

std::vector<Vec2> PieceArt::Outline(int shape) {
  std::vector<Vec2> pts;
  switch (shape) {
    case 0:
      return {{-kSquareHalf, -kSquareHalf}, {kSquareHalf, -kSquareHalf}, {kSquareHalf, kSquareHalf}, {-kSquareHalf, kSquareHalf}};
    case 1:
      for (int i = 0; i < 8; ++i) {
        const float a = (22.5f + 45.f * i) * engine::kDeg2Rad;
        pts.push_back({kCircleRadius * std::cos(a), kCircleRadius * std::sin(a)});
      }
      return pts;
    default: {
      const int corners = shape == 2 ? 3 : 5;
      const float r = shape == 2 ? kTriangleRadius : kPentagonRadius;
      for (int i = 0; i < corners; ++i) {
        const float a = (90.f + 360.f * i / corners) * engine::kDeg2Rad;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
      }
      return pts;
    }
  }
}

std::shared_ptr<Sprite> PieceArt::MakeBlock(int shape, bool outlineOnly) {
  return outlineOnly ? DrawOutline(shape) : DrawBlock(shape);
}

void PieceArt::RegisterAll(engine::Resources& resources) {
  for (int shape = 0; shape < 4; ++shape) {
    resources.RegisterSprite(BlockPath(shape), DrawBlock(shape));
    resources.RegisterSprite(OutlinePath(shape), DrawOutline(shape));
    resources.RegisterSprite(MashPath(shape), DrawMash(shape));
    resources.RegisterSprite(ShardPath(shape), DrawShard(shape));
  }
  resources.RegisterSprite(kArrow, DrawArrow());
  resources.RegisterSprite(kBoom, DrawBoom());
  resources.RegisterSprite(kRandom, DrawRandom());
  resources.RegisterSprite(kLight, DrawGlow(kLight, 128, {1, 1, 1, 0.8f}));
  resources.RegisterSprite(kExtraBall, DrawExtraBall());
  resources.RegisterSprite(kDouble, DrawDouble());
  resources.RegisterSprite(kDiamond, DrawDiamond(kDiamond, 64));
  resources.RegisterSprite(kCoin, DrawDiamond(kCoin, 40));
  resources.RegisterSprite(kIce, DrawIce());
  resources.RegisterSprite(kGlow, DrawGlow(kGlow, 160, {0.85f, 0.6f, 1, 0.95f}));
  resources.RegisterSprite(kSpark, DrawGlow(kSpark, 24, {1, 1, 1, 1}));
  resources.RegisterSprite(kBeam, DrawBeam());
  resources.RegisterSprite(kBolt, DrawBolt());
  resources.RegisterSprite(kRing, DrawRing(kRing, {1, 0.8f, 0.4f, 1}));
}
