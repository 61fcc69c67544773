/*
 * Paints the block, pickup and effect pictures in code. Shapes are described by signed distances,
 * negative inside and positive outside, which ArtPainter turns into fills, strokes and halos; the
 * beam instead writes its pixels directly and the ice adds drawn lines. Layers go back to front,
 * so the order of calls inside a painter matters. RegisterAll draws the fixed set and registers
 * each picture under its path, while MakeIce keeps one picture per board size. ShapeDistance is
 * the common geometry of block, outline, halo and shard, so a change there moves all four.
 */
#include "scene/PieceArt.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/resources/Resources.h"
#include "scene/ArtPainter.h"

using engine::Color;
using engine::Sprite;
using engine::Vec2;

namespace {

// Block pictures are drawn at two pixels per canvas unit so they stay crisp on large phones.
constexpr float kPpu = 2.f;
constexpr float kPi = 3.14159265f;

// Corner rounding of the drawn shapes, in canvas units.
constexpr float kSquareCorner = 12.f;
// Each polygon corner must stay smaller than the distance from the centre to the shape's edges, or
// ShapeDistance would shrink the inset polygon to nothing or turn it inside out.
constexpr float kTriangleCorner = 8.f;
constexpr float kPentagonCorner = 6.f;

Color Grey(float g, float a = 1) { return {g, g, g, a}; }

// Converts hue, saturation and value to an opaque colour, with hue as a fraction of a full turn.
// Removing the floor lets callers pass negative angles: -0.25 becomes 0.75. For h = 0.5 the scaled
// hue is 3, x equals c, and sector 3 gives {0, c, c} plus m, a cyan.
Color Hue(float h, float s, float v) {
  h = h - std::floor(h);
  const float c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6.f, 2.f) - 1)), m = v - c;
  // A tiny negative hue can round to exactly 1 after the wrap, which gives 6 here; the remainder
  // folds it back to sector 0 and keeps the index inside the table.
  const int sector = static_cast<int>(h * 6.f) % 6;
  const float rgb[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
  return {rgb[sector][0] + m, rgb[sector][1] + m, rgb[sector][2] + m, 1};
}

// A small deterministic scatter, so every start-up paints the same pictures.
class Scatter {
 public:
  // The same seed with the same order of Next calls gives the same picture, so one extra call in
  // the middle of a painter changes everything scattered after it.
  explicit Scatter(uint32_t seed) : state_(seed) {}
  float Next(float lo, float hi) {
    // Unsigned overflow wraps by definition, so the sequence is the same on every platform. The
    // upper 24 bits become the fraction because a float holds 24 bits exactly; it lies from 0 up
    // to, but not including, 1 before it is spread over lo to hi.
    state_ = state_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }

 private:
  uint32_t state_;
};

// Turns counter-clockwise with y up: {1, 0} by 90 degrees becomes {0, 1}. Applied to the sampled
// point instead of the shape, it makes the shape appear turned the other way.
Vec2 Rotated(Vec2 v, float degrees) {
  const float a = degrees * engine::kDeg2Rad, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A four-pointed sparkle at c with arms of length r.
float StarDistance(Vec2 p, Vec2 c, float r, float thickness) {
  const Vec2 q = p - c;
  const std::array<Vec2, 4> horizontal{Vec2{-r, 0}, Vec2{0, -thickness}, Vec2{r, 0}, Vec2{0, thickness}};
  const std::array<Vec2, 4> vertical{Vec2{0, -r}, Vec2{thickness, 0}, Vec2{0, r}, Vec2{-thickness, 0}};
  // The smaller of two distances describes the union of both shapes, here two thin diamonds
  // crossing at their centres. The thickness is half the width of an arm where they cross.
  return std::min(ArtPainter::Polygon(q, horizontal), ArtPainter::Polygon(q, vertical));
}

// --- blocks --------------------------------------------------------------------------------------

// The face of a block by depth under its edge: a darker soft rim, a light bevel just inside it and
// a face that brightens a little towards the centre. Only the depth counts, so a turned or
// spinning block is lit the same way at every angle.
Color BlockShade(Vec2 p, float d, float size) {
  const float depth = -d;
  // The base falls from 0.94 at the centre to 0.86 at distance size and stays there further out.
  float g = 0.86f + 0.08f * (1.f - engine::Clamp01(p.Magnitude() / size));
  const float bevel = std::exp(-((depth - 5.6f) / 2.f) * ((depth - 5.6f) / 2.f));
  // Strongest 5.6 units under the edge, where a base of 0.9 rises to 0.9 + 0.1 * 0.85 = 0.985; it
  // fades within a few units on either side.
  g = engine::Lerp(g, 1.f, bevel * 0.85f);
  const float rim = 1.f - ArtPainter::Smooth(2.f, 3.6f, depth);
  // Blended last, so the outer 2 units are a flat 0.6 whatever the bevel gave. From 3.6 units
  // inwards the rim has no effect.
  g = engine::Lerp(g, 0.6f, rim);
  return Grey(g);
}

std::shared_ptr<Sprite> DrawBlock(int shape) {
  // The shape is captured by value, so the painter stays valid after this function has returned.
  // The picture holds only greys, which leaves the colour to the tint.
  return ArtPainter::Later(PieceArt::kBlockCanvas, PieceArt::kBlockCanvas, kPpu, PieceArt::BlockPath(shape),
                           [=](ArtPainter& art) {
    art.Fill([shape](Vec2 p) { return PieceArt::ShapeDistance(shape, p); },
             [](Vec2 p, float d) { return BlockShade(p, d, 46.f); });
  });
}

std::shared_ptr<Sprite> DrawOutline(int shape) {
  return ArtPainter::Later(PieceArt::kBlockCanvas, PieceArt::kBlockCanvas, kPpu, PieceArt::OutlinePath(shape),
                           [=](ArtPainter& art) {
    // The contour is moved 3 units outwards before it is stroked, so the line runs around the
    // block and not along its edge.
    art.Stroke([shape](Vec2 p) { return PieceArt::ShapeDistance(shape, p, 3.f); }, 4.f, Grey(1, 0.9f));
  });
}

std::shared_ptr<Sprite> DrawMash(int shape) {
  // The soft halo under the block, in the block's own shape (it turns with the block); the tint
  // colours it and the "Hit" squash stretches it out from under the block.
  return ArtPainter::Later(PieceArt::kMashCanvas, PieceArt::kMashCanvas, 1.f, PieceArt::MashPath(shape),
                           [=](ArtPainter& art) {
    // Solid under the block, so a squash shows a band of colour; a softer glow outside it.
    art.Fill([shape](Vec2 p) { return PieceArt::ShapeDistance(shape, p, 1.f); }, Grey(1));
    // Uses the same growth of 1 as the solid fill, so the glow begins exactly where the fill ends
    // and no gap shows between them.
    art.Halo([shape](Vec2 p) { return PieceArt::ShapeDistance(shape, p, 1.f); }, Grey(1, 0.6f), PieceArt::kMashReach,
             false);
  });
}

std::shared_ptr<Sprite> DrawShard(int shape) {
  // A small block-shaped chip for burst particles; the system tints it with the block's colour.
  constexpr float u = 24, k = 10.f / 48.f;
  return ArtPainter::Later(u, u, 1.f, PieceArt::ShardPath(shape), [=](ArtPainter& art) {
    // The point is scaled up into block units and the distance scaled back down. With k = 10/48, a
    // point 10 units from the centre is tested at 48, and a result of 4.8 comes back as 1. Without
    // the second step the edge and the 1.2-unit rim would be measured in the wrong units.
    art.Fill([shape](Vec2 p) { return PieceArt::ShapeDistance(shape, p * (1.f / k)) * k; },
             [](Vec2 p, float d) { return Grey(-d < 1.2f ? 0.72f : 1.f - 0.12f * engine::Clamp01(p.Magnitude() / 10)); });
  });
}

// --- special marks -------------------------------------------------------------------------------

std::shared_ptr<Sprite> DrawArrow() {
  // Two bold chevrons at the ends of the blast line, clear of the number, over a faint band.
  return ArtPainter::Later(108, 40, kPpu, PieceArt::kArrow, [=](ArtPainter& art) {
    auto chevrons = [](Vec2 p) {
      float d = 1e9f;
      // The sign mirrors one chevron to both ends. Each has its tip at x 44 and two arms running
      // back to x 31, 12 units above and below the line.
      for (float side : {-1.f, 1.f}) {
        const Vec2 tip{side * 44.f, 0}, a{side * 31.f, 12.f}, b{side * 31.f, -12.f};
        d = std::min(d, std::min(ArtPainter::Segment(p, tip, a), ArtPainter::Segment(p, tip, b)));
      }
      return d;
    };
    art.Halo([](Vec2 p) { return ArtPainter::Box(p, {40, 1.2f}, 1.2f); }, Grey(1, 0.3f), 7.f);
    // Subtracting from a distance to a line gives the line a body. The dark pass is 6 units to
    // each side and the white one 3.8, so 2.2 units of dark edge remain. The dark pass reaches x
    // 50 and y 18, inside the picture's half size of 54 by 20.
    art.Fill([&](Vec2 p) { return chevrons(p) - 6.f; }, Color{0.06f, 0.08f, 0.2f, 0.45f});
    art.Fill([&](Vec2 p) { return chevrons(p) - 3.8f; }, Grey(1));
  });
}

std::shared_ptr<Sprite> DrawBoom() {
  // A black bomb on a white sticker edge with a lit fuse: readable on every colour band.
  return ArtPainter::Later(64, 64, kPpu, PieceArt::kBoom, [=](ArtPainter& art) {
    const Vec2 body{-4, -5};
    // The cap lies on the diagonal about 19 units from the body's centre, close to the black
    // radius of 19.5, so it straddles the edge and leaves no gap.
    const Vec2 cap = body + Vec2{13.5f, 13.5f};
    const Vec2 fuseEnd{15, 19}, fuseMid{17, 12};
    const Vec2 spark{16, 20};
    art.Halo([&](Vec2 p) { return ArtPainter::Circle(p - body, 22.5f); }, Color{0.05f, 0.05f, 0.12f, 0.35f}, 4.f, false);
    art.Fill([&](Vec2 p) { return ArtPainter::Circle(p - body, 22.5f); }, Grey(1));
    // Turning the sample by -45 degrees sets the box along the diagonal, pointing away from the
    // body. This larger white copy goes down before the grey cap and continues the sticker edge
    // around it.
    art.Fill([&](Vec2 p) { return ArtPainter::Box(Rotated(p - cap, -45), {6, 5}, 1.5f) - 2.8f; }, Grey(1));
    art.Fill([&](Vec2 p) { return ArtPainter::Box(Rotated(p - cap, -45), {6, 5}, 1.5f); }, Color{0.32f, 0.35f, 0.46f, 1});
    art.Fill([&](Vec2 p) { return ArtPainter::Circle(p - body, 19.5f); },
             [&](Vec2 p, float) {
               // The light comes from the upper left: the colour is palest 7 units left of and
               // above the centre and reaches its darkest 26 units from that spot.
               const float t = engine::Clamp01(Vec2::Distance(p, body + Vec2{-7, 7}) / 26.f);
               return Color::Lerp({0.42f, 0.45f, 0.58f, 1}, {0.06f, 0.06f, 0.12f, 1}, t);
             });
    art.Fill([&](Vec2 p) { return ArtPainter::Circle(p - (body + Vec2{-8, 8}), 4.5f); }, Grey(1, 0.7f));
    art.Fill([&](Vec2 p) {
      return std::min(ArtPainter::Segment(p, cap + Vec2{3, 3}, fuseMid), ArtPainter::Segment(p, fuseMid, fuseEnd)) - 1.8f;
    }, Color{0.93f, 0.78f, 0.5f, 1});
    art.Halo([&](Vec2 p) { return ArtPainter::Circle(p - spark, 2.f); }, Color{1, 0.75f, 0.2f, 0.9f}, 9.f);
    art.Fill([&](Vec2 p) { return StarDistance(p, spark, 9.f, 2.2f); }, Color{1, 0.95f, 0.6f, 1});
    art.Fill([&](Vec2 p) { return ArtPainter::Circle(p - spark, 2.6f); }, Grey(1));
  });
}

std::shared_ptr<Sprite> DrawRandom() {
  // A rainbow wheel with a dark hub: the white number sits on the hub, the colours say "any".
  return ArtPainter::Later(PieceArt::kBlockCanvas, PieceArt::kBlockCanvas, kPpu, PieceArt::kRandom,
                           [=](ArtPainter& art) {
    constexpr float outer = 50, inner = 29;
    art.Halo([](Vec2 p) { return ArtPainter::Circle(p, outer); }, Color{0.05f, 0.04f, 0.12f, 0.45f}, 5.f, false);
    art.Fill([](Vec2 p) { return ArtPainter::Circle(p, outer); },
             [](Vec2 p, float d) {
               // The angle runs from -0.5 to 0.5 of a turn. At the left side, where it jumps, the
               // results 0.75 and -0.25 wrap to the same hue, so the wheel has no seam. The
               // quarter turn puts red at the bottom and cyan at the top.
               const float hue = std::atan2(p.y, p.x) / (2 * kPi) + 0.25f;
               Color c = Hue(hue, 0.72f, 1.f);
               // The rim of the wheel catches the light; the hub side sinks a little.
               const float shade = 0.82f + 0.18f * ArtPainter::Smooth(inner, outer - 4, p.Magnitude());
               c = {c.r * shade, c.g * shade, c.b * shade, 1};
               // The outer 2.6 units are plain white, which replaces the hue there.
               return -d < 2.6f ? Grey(1) : c;
             });
    // A white disc 2.5 units larger than the hub goes down first and is left showing as a ring
    // around it.
    art.Fill([](Vec2 p) { return ArtPainter::Circle(p, inner + 2.5f); }, Grey(1));
    art.Fill([](Vec2 p) { return ArtPainter::Circle(p, inner); },
             [](Vec2 p, float) {
               const float t = engine::Clamp01(p.Magnitude() / inner);
               return Color::Lerp({0.27f, 0.2f, 0.5f, 1}, {0.1f, 0.08f, 0.24f, 1}, t);
             });
    for (int i = 0; i < 4; ++i) {
      // The sparkles stand on the diagonals at radius 39.5, halfway between the hub at 29 and the
      // rim at 50.
      const float a = (45.f + 90.f * i) * engine::kDeg2Rad;
      const Vec2 at{39.5f * std::cos(a), 39.5f * std::sin(a)};
      art.Fill([&](Vec2 p) { return StarDistance(p, at, 7.f, 1.8f); }, Grey(1, 0.95f));
    }
  });
}

// --- pickups and diamonds ------------------------------------------------------------------------

std::shared_ptr<Sprite> DrawExtraBall() {
  return ArtPainter::Later(PieceArt::kPickupCanvas, PieceArt::kPickupCanvas, kPpu, PieceArt::kExtraBall,
                           [=](ArtPainter& art) {
    // The absolute value turns the disc's distance into the distance from its outline, and taking
    // off 2.5 makes that a band from radius 21.5 to 26.5. The halo therefore glows both into and
    // out of the ring.
    art.Halo([](Vec2 p) { return std::fabs(ArtPainter::Circle(p, 24)) - 2.5f; }, Color{0.45f, 1, 0.75f, 0.55f}, 7.f);
    art.Stroke([](Vec2 p) { return ArtPainter::Circle(p, 24); }, 4.5f, Grey(1));
    art.Fill([](Vec2 p) { return ArtPainter::Circle(p, 12.5f); },
             [](Vec2 p, float) {
               // The palest point is off centre, up and to the left, which makes the flat disc
               // read as a ball.
               const float t = engine::Clamp01(Vec2::Distance(p, {-4, 4}) / 16.f);
               return Color::Lerp({1, 1, 1, 1}, {0.62f, 0.88f, 1, 1}, t);
             });
  });
}

std::shared_ptr<Sprite> DrawDouble() {
  return ArtPainter::Later(PieceArt::kPickupCanvas, PieceArt::kPickupCanvas, kPpu, PieceArt::kDouble,
                           [=](ArtPainter& art) {
    const Color gold{1, 0.8f, 0.3f, 1};
    art.Halo([](Vec2 p) { return std::fabs(ArtPainter::Circle(p, 24)) - 2.5f; }, gold.WithAlpha(0.55f), 7.f);
    art.Stroke([](Vec2 p) { return ArtPainter::Circle(p, 24); }, 4.5f, Color{1, 0.88f, 0.45f, 1});
    // Each ball lays a dark disc 1.5 units larger under itself. The centres are about 16.4 apart
    // and the radii add up to 19.5, so the balls overlap and the second one's dark edge separates
    // them. The call order decides which ball is in front.
    auto ball = [&](Vec2 c, float r) {
      art.Fill([&](Vec2 p) { return ArtPainter::Circle(p - c, r + 1.5f); }, Color{0.3f, 0.18f, 0.05f, 0.5f});
      art.Fill([&](Vec2 p) { return ArtPainter::Circle(p - c, r); }, [&](Vec2 p, float) {
        const float t = engine::Clamp01(Vec2::Distance(p, c + Vec2{-r * 0.35f, r * 0.35f}) / (r * 1.4f));
        return Color::Lerp({1, 1, 0.92f, 1}, {1, 0.78f, 0.35f, 1}, t);
      });
    };
    ball({-7, -5}, 8);
    ball({6, 5}, 11.5f);
  });
}

// The gem of the diamond counter: a cut stone, its crown light and its pavilion deeper.
std::shared_ptr<Sprite> DrawGem(const char* name, float units, float glow) {
  return ArtPainter::Later(units, units, kPpu, name, [=](ArtPainter& art) {
    // The gem keeps clear of the picture's edge so its glow is never cut off square.
    const float k = units / 64.f * 0.82f;
    auto L = [k](float x, float y) { return Vec2{x * k, y * k}; };
    const std::array<Vec2, 5> outline{L(-26, 8), L(-14, 22), L(14, 22), L(26, 8), L(0, -26)};
    const std::array<Vec2, 4> crown{L(-26, 8), L(-14, 22), L(14, 22), L(26, 8)};
    const std::array<Vec2, 3> leftPavilion{L(-26, 8), L(-8, 8), L(0, -26)};
    const std::array<Vec2, 3> table{L(-8, 8), L(8, 8), L(0, -26)};
    const std::array<Vec2, 4> tableTop{L(-8, 8), L(-4, 22), L(4, 22), L(8, 8)};
    if (glow > 0) art.Halo([&](Vec2 p) { return ArtPainter::Polygon(p, outline); }, Color{0.37f, 0.92f, 1, glow}, 10.f * k, false);
    art.Fill([&](Vec2 p) { return ArtPainter::Polygon(p, outline) - 1.6f * k; }, Color{0.04f, 0.2f, 0.4f, 0.6f});
    // The base colour covers the whole stone and the facets are laid over it. The right-hand
    // pavilion has no polygon of its own and keeps this colour. The table top comes after the
    // crown because it lies within it.
    art.Fill([&](Vec2 p) { return ArtPainter::Polygon(p, outline); }, Color::RGB8(40, 170, 240));
    art.Fill([&](Vec2 p) { return ArtPainter::Polygon(p, leftPavilion); }, Color::RGB8(94, 234, 255));
    art.Fill([&](Vec2 p) { return ArtPainter::Polygon(p, table); }, Color::RGB8(70, 205, 250));
    art.Fill([&](Vec2 p) { return ArtPainter::Polygon(p, crown); }, Color::RGB8(150, 245, 255));
    art.Fill([&](Vec2 p) { return ArtPainter::Polygon(p, tableTop); }, Color::RGB8(215, 252, 255));
    art.Fill([&](Vec2 p) { return StarDistance(p, L(-13, 15), 7.f * k, 1.4f * k); }, Grey(1, 0.95f));
  });
}

// --- effects -------------------------------------------------------------------------------------

std::shared_ptr<Sprite> DrawSoftGlow(const char* name, float units, Color core, Color outer) {
  return ArtPainter::Later(units, units, 1.f, name, [=](ArtPainter& art) {
    const float r = units * 0.5f;
    // A circle of radius 0 makes the distance simply the distance from the centre, so both halos
    // fade outwards from one point. The wide one goes first and the core, at 0.4 of its reach, on
    // top: 80 and 32 units for a 160-unit picture.
    art.Halo([](Vec2 p) { return ArtPainter::Circle(p, 0); }, outer, r);
    art.Halo([](Vec2 p) { return ArtPainter::Circle(p, 0); }, core, r * 0.4f);
  });
}

std::shared_ptr<Sprite> DrawStar() {
  return ArtPainter::Later(32, 32, 1.f, PieceArt::kStar, [=](ArtPainter& art) {
    art.Halo([](Vec2 p) { return ArtPainter::Circle(p, 1.5f); }, Grey(1, 0.8f), 7.f);
    // Arms of 15 units leave one unit free on each side of the 32-unit picture.
    art.Fill([](Vec2 p) { return StarDistance(p, {0, 0}, 15.f, 2.4f); }, Grey(1));
  });
}

std::shared_ptr<Sprite> DrawRing() {
  // A white shockwave: a bright leading edge with a soft wake inside; templates tint it.
  return ArtPainter::Later(128, 128, 1.f, PieceArt::kRing, [=](ArtPainter& art) {
    // The disc only limits which pixels are painted; the ring itself is made by the alpha. At its
    // border of 60 the leading edge has dropped to about 0.05, so no hard cut shows.
    art.Fill([](Vec2 p) { return ArtPainter::Circle(p, 60); },
             [](Vec2 p, float) {
               const float r = p.Magnitude();
               const float lead = std::exp(-((r - 54) / 3.5f) * ((r - 54) / 3.5f));
               // Exists only inside the leading edge: 0.45 at radius 54 and about 0.17 at radius
               // 40. Taking the larger of the two values lets the bright edge cover the start of
               // the wake.
               const float wake = r < 54 ? std::exp(-((54 - r) / 14.f) * ((54 - r) / 14.f)) * 0.45f : 0.f;
               return Grey(1, std::max(lead, wake));
             });
  });
}

std::shared_ptr<Sprite> DrawRainbowRing() {
  return ArtPainter::Later(128, 128, 1.f, PieceArt::kRainbowRing, [=](ArtPainter& art) {
    art.Fill([](Vec2 p) { return ArtPainter::Circle(p, 62); },
             [](Vec2 p, float) {
               const float r = p.Magnitude();
               Color c = Hue(std::atan2(p.y, p.x) / (2 * kPi), 0.65f, 1.f);
               // Hue returns an opaque colour, so the alpha is what shapes the ring: full at
               // radius 52 and about 0.02 at the disc's border of 62.
               c.a = std::exp(-((r - 52) / 5.f) * ((r - 52) / 5.f));
               return c;
             });
  });
}

std::shared_ptr<Sprite> DrawBeam() {
  // The line blast: a white-hot core in a cyan glow, fading at both ends. 200 x 12 local units.
  constexpr int w = 512, h = 64;
  // The scale of 512 / 200 = 2.56 pixels per unit makes the picture 200 units long.
  auto s = Sprite::Create(w, h, static_cast<float>(w) / 200.f);
  s->name = PieceArt::kBeam;
  for (int y = 0; y < h; ++y) {
    const float v = std::fabs((y + 0.5f) / h * 2.f - 1.f);  // 0 at the centre line, 1 at the edge
    // The core is solid up to 8 percent of the half height and gone at 16 percent. The glow is
    // multiplied by 1 - v so that it also sinks to nothing at the upper and lower edge.
    const float core = 1.f - ArtPainter::Smooth(0.08f, 0.16f, v);
    const float glow = std::exp(-(v / 0.38f) * (v / 0.38f)) * (1.f - v);
    for (int x = 0; x < w; ++x) {
      const float u = (x + 0.5f) / w;
      // The second call has its limits reversed, so it falls from 1 at 0.92 to 0 at the far end.
      // The product fades about 41 of the 512 pixels at each end.
      const float ends = ArtPainter::Smooth(0.f, 0.08f, u) * ArtPainter::Smooth(1.f, 0.92f, u);
      const Color c = Color::Lerp({0.35f, 0.85f, 1.f, 1}, {1, 1, 1, 1}, core);
      const float a = std::max(core, glow * 0.85f) * ends;
      s->SetPixel(x, y, engine::Color32::From({c.r, c.g, c.b, a}));
    }
  }
  // The pixels were written directly, so the sprite is marked once they are all in place.
  s->MarkChanged();
  return s;
}

std::shared_ptr<Sprite> DrawBolt() {
  // Jagged lightning with a side fork, stretched along each lightning line; drawn additively.
  return ArtPainter::Later(256, 64, 1.f, PieceArt::kBolt, [=](ArtPainter& art) {
    Scatter rnd(0xb017u);
    std::vector<Vec2> pts;
    // Eleven points 25.6 units apart span the whole width. The first and last stay on the centre
    // line, so the bolt starts and ends exactly on the line it is stretched along; the nine
    // between them stray up to 15 units.
    for (int i = 0; i <= 10; ++i) pts.push_back({-128.f + 25.6f * i, i == 0 || i == 10 ? 0.f : rnd.Next(-15, 15)});
    // The fork starts on a point of the main bolt, x -25.6, so the two stay joined whatever
    // heights the scatter gives.
    const std::array<Vec2, 3> fork{pts[4], pts[4] + Vec2{22, 16}, pts[4] + Vec2{40, 12}};
    auto bolt = [&](Vec2 p) {
      float d = 1e9f;
      for (size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, ArtPainter::Segment(p, pts[i], pts[i + 1]));
      return d;
    };
    auto branch = [&](Vec2 p) {
      return std::min(ArtPainter::Segment(p, fork[0], fork[1]), ArtPainter::Segment(p, fork[1], fork[2]));
    };
    // Glow, fork, pale bolt and white core are stacked from wide to narrow. A point 15 units off
    // the line, plus 2 of body and 14 of glow, comes to 31, just inside the half height of 32.
    art.Halo([&](Vec2 p) { return bolt(p) - 2.f; }, Color{0.62f, 0.42f, 1, 0.55f}, 14.f);
    art.Fill([&](Vec2 p) { return branch(p) - 1.2f; }, Color{0.85f, 0.75f, 1, 0.8f});
    art.Fill([&](Vec2 p) { return bolt(p) - 2.6f; }, Color{0.9f, 0.85f, 1, 1});
    art.Fill([&](Vec2 p) { return bolt(p) - 1.2f; }, Grey(1));
  });
}

// Declared ahead because MakeIce calls it before its definition in the second unnamed namespace,
// which is the same namespace within this source.
std::shared_ptr<Sprite> DrawIce(float widthUnits, float heightUnits);

}  // namespace

// Returns how far p lies outside the shape, negative inside; a positive grow moves the edge
// outwards. 0 is the square, 1 the circle, 2 the triangle and any other value the pentagon. Keep
// shape in 0 to 3: the path lookups wrap 4 round to the square, while here it is a pentagon.
float PieceArt::ShapeDistance(int shape, Vec2 p, float grow) {
  switch (shape) {
    case 0:
      return ArtPainter::Box(p, {kSquareHalf, kSquareHalf}, kSquareCorner) - grow;
    case 1:
      return ArtPainter::Circle(p, kCircleRadius) - grow;
    default: {
      // The rounded shape keeps the collider's straight edges and rounds off its corners.
      const int n = shape == 2 ? 3 : 5;
      const float r = shape == 2 ? kTriangleRadius : kPentagonRadius;
      const float corner = shape == 2 ? kTriangleCorner : kPentagonCorner;
      const float inradius = r * std::cos(kPi / n);
      // The polygon is shrunk so that its edges move in by the corner radius, and taking that
      // radius off the distance moves them back out with rounded corners. For a triangle with r =
      // 40 the edges lie 20 from the centre; a corner of 8 gives k = 0.6, so they move to 12 and
      // return to 20.
      const float k = (inradius - corner) / inradius;
      std::array<Vec2, 5> inset{};
      for (int i = 0; i < n; ++i) {
        const float a = (90.f + 360.f * i / n) * engine::kDeg2Rad;
        inset[i] = Vec2{r * std::cos(a), r * std::sin(a)} * k;
      }
      // The array has room for five points; the span passes on the n that were set, so a triangle
      // does not pick up the two zero points.
      return ArtPainter::Polygon(p, std::span<const Vec2>(inset.data(), n)) - corner - grow;
    }
  }
}

// The double remainder also brings negative numbers into 0 to 3: -1 becomes 3, where a single
// remainder would index before the table. The order must match the shape numbers in ShapeDistance.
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

// Gives the sharp corners of a shape counter-clockwise around its centre, without the rounding of
// the painted picture. Polygons start at the top corner as in ShapeDistance, so picture and
// outline line up.
std::vector<Vec2> PieceArt::Outline(int shape) {
  std::vector<Vec2> pts;
  switch (shape) {
    case 0:
      return {{-kSquareHalf, -kSquareHalf}, {kSquareHalf, -kSquareHalf}, {kSquareHalf, kSquareHalf}, {-kSquareHalf, kSquareHalf}};
    case 1:
      for (int i = 0; i < 8; ++i) {
        // The circle becomes an eight-sided polygon whose corners lie on the radius. Starting at
        // 22.5 degrees turns flat sides to the left, right, top and bottom.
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

// Asks for the picture anew on each call; unlike MakeIce, it keeps nothing here.
std::shared_ptr<Sprite> PieceArt::MakeBlock(int shape, bool outlineOnly) {
  return outlineOnly ? DrawOutline(shape) : DrawBlock(shape);
}

std::shared_ptr<Sprite> PieceArt::MakeIce(float widthUnits, float heightUnits) {
  // One board size per window size: kept, so a rebuilt board does not paint it again.
  static std::mutex lock;
  static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> made;
  // Sizes are rounded to whole units and the picture is drawn from the rounded size, so 700.2 and
  // 699.8 share one entry and get the same result.
  const std::pair<int, int> key{static_cast<int>(std::lround(widthUnits)), static_cast<int>(std::lround(heightUnits))};
  // Held while a missing picture is made, so two threads asking for one size cannot both create
  // it. The map also keeps every picture alive until the process ends.
  std::lock_guard<std::mutex> guard(lock);
  auto& ice = made[key];
  if (!ice) ice = DrawIce(static_cast<float>(key.first), static_cast<float>(key.second));
  return ice;
}

namespace {

std::shared_ptr<Sprite> DrawIce(float widthUnits, float heightUnits) {
  // Frost creeping in from the edges over a faint cold sheen; the middle of the board stays clear
  // enough to read every number through it.
  const float w = std::max(widthUnits, 8.f), h = std::max(heightUnits, 8.f);
  // The size is at least 8 by 8 units, so an empty board still gives a valid picture.
  return ArtPainter::Later(w, h, 1.f, PieceArt::kIce, [=](ArtPainter& art) {
    const float hw = w * 0.5f, hh = h * 0.5f;
    art.Fill([&](Vec2 p) { return ArtPainter::Box(p, {hw, hh}, 0); },
             [&](Vec2 p, float d) {
               const float edge = -d;
               const float frost = 1.f - ArtPainter::Smooth(0.f, 120.f, edge);
               const float sheen = 0.1f + 0.06f * ArtPainter::Smooth(-hh, hh, p.y);
               // Squaring the frost keeps it close to the edges. Alpha is about 0.55 at the middle
               // of a side edge, where the sheen is 0.13 and the frost full, and 0.13 in the
               // centre of a large board.
               return Color{0.78f, 0.93f, 1.f, sheen + 0.42f * frost * frost};
             });
    // Crystals grow inwards from the four edges: a stem with paired side shoots.
    Scatter rnd(0x1ce5u);
    engine::SpriteCanvas canvas(art.target());
    // Crystals are worked out around the centre with y up, while the canvas counts pixels from the
    // top left with y down: {-hw, hh} becomes {0, 0}. No scale appears because the picture has one
    // pixel per unit; another resolution would need it here.
    auto toPixels = [&](Vec2 p) { return Vec2{p.x + hw, hh - p.y}; };
    const float perimeter = 2 * (w + h);
    // The number grows with the board, one crystal for each 26 units of edge: 700 by 900 gives
    // 3200 / 26, so 123.
    const int crystals = static_cast<int>(perimeter / 26.f);
    for (int i = 0; i < crystals; ++i) {
      // One number picks a place on the whole edge, walked clockwise from the top left corner, so
      // longer sides get more crystals. Each branch turns the rest of the walk into a point on its
      // side and the direction into the board.
      const float along = rnd.Next(0, perimeter);
      Vec2 base, inward;
      if (along < w) base = {along - hw, hh}, inward = {0, -1};
      else if (along < w + h) base = {hw, hh - (along - w)}, inward = {-1, 0};
      else if (along < 2 * w + h) base = {hw - (along - w - h), -hh}, inward = {0, 1};
      else base = {-hw, -hh + (along - 2 * w - h)}, inward = {1, 0};
      const Vec2 dir = Rotated(inward, rnd.Next(-35, 35));
      const float length = rnd.Next(18, 70);
      const engine::Paint white = engine::Paint::Solid({1, 1, 1, rnd.Next(0.35f, 0.6f)});
      const Vec2 tip = base + dir * length;
      canvas.StrokeLine(toPixels(base), toPixels(tip), 1.6f, white);
      for (int b = 1; b <= 3; ++b) {
        const Vec2 at = base + dir * (length * b / 4.f);
        // Shoots leave the stem at a quarter, half and three quarters of its length and get
        // shorter towards the tip: a stem of 40 units has pairs of 13.2, 9.6 and 6.
        const float shoot = length * (0.42f - 0.09f * b);
        for (float side : {-55.f, 55.f}) canvas.StrokeLine(toPixels(at), toPixels(at + Rotated(dir, side) * shoot), 1.2f, white);
      }
    }
    // A few glints scattered over the middle.
    for (int i = 0; i < 14; ++i) {
      const Vec2 at{rnd.Next(-hw + 40, hw - 40), rnd.Next(-hh + 40, hh - 40)};
      const float r = rnd.Next(5, 10);
      // The reach of r + 1 just covers the star and its soft edge, so a glint does not have to be
      // tested against the whole board.
      art.FillNear(at, r + 1, [&](Vec2 p) { return StarDistance(p, at, r, 1.f); }, Grey(1, 0.5f));
    }
  });
}

using Pictures = std::vector<std::pair<const char*, std::shared_ptr<Sprite>>>;

// Pairs each path with its picture. Ice is left out because its size depends on the board. A new
// fixed picture has to be added here to be registered.
Pictures DrawAll() {
  Pictures all;
  for (int shape = 0; shape < 4; ++shape) {
    all.emplace_back(PieceArt::BlockPath(shape), DrawBlock(shape));
    all.emplace_back(PieceArt::OutlinePath(shape), DrawOutline(shape));
    all.emplace_back(PieceArt::MashPath(shape), DrawMash(shape));
    all.emplace_back(PieceArt::ShardPath(shape), DrawShard(shape));
  }
  all.emplace_back(PieceArt::kArrow, DrawArrow());
  all.emplace_back(PieceArt::kBoom, DrawBoom());
  all.emplace_back(PieceArt::kRandom, DrawRandom());
  all.emplace_back(PieceArt::kLight, DrawSoftGlow(PieceArt::kLight, 128, Grey(1, 0.8f), Grey(1, 0.4f)));
  all.emplace_back(PieceArt::kExtraBall, DrawExtraBall());
  all.emplace_back(PieceArt::kDouble, DrawDouble());
  all.emplace_back(PieceArt::kDiamond, DrawGem(PieceArt::kDiamond, 64, 0.35f));
  // Painted by the same function as the diamond, smaller and with a stronger glow.
  all.emplace_back(PieceArt::kCoin, DrawGem(PieceArt::kCoin, 48, 0.6f));
  all.emplace_back(PieceArt::kGlow, DrawSoftGlow(PieceArt::kGlow, 160, {1, 0.95f, 1, 0.95f}, {0.72f, 0.45f, 1, 0.8f}));
  all.emplace_back(PieceArt::kSpark, DrawSoftGlow(PieceArt::kSpark, 24, Grey(1), Grey(1, 0.6f)));
  all.emplace_back(PieceArt::kStar, DrawStar());
  all.emplace_back(PieceArt::kBeam, DrawBeam());
  all.emplace_back(PieceArt::kBolt, DrawBolt());
  all.emplace_back(PieceArt::kRing, DrawRing());
  all.emplace_back(PieceArt::kRainbowRing, DrawRainbowRing());
  return all;
}

}  // namespace

void PieceArt::RegisterAll(engine::Resources& resources) {
  // Painted once per process: the pictures never change, so every engine (and every test) shares them.
  static const Pictures pictures = DrawAll();
  for (const auto& [path, sprite] : pictures) resources.RegisterSprite(path, sprite);
}
