/*
 * Rasterises shapes into a sprite on the CPU. Most shapes describe themselves as a signed distance
 * function, which FillSdf samples at pixel centres and turns into edge coverage; Blend then
 * composites the colour that Paint::At gives for that point. The ready-made pictures go through
 * Shared, which hands out one deferred sprite per key and runs these same drawing calls when its
 * pixels are first read.
 */
#include "engine/render/SpriteCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

namespace engine {
namespace {

// The shared ready-made pictures, by what they were asked with; a picture nobody holds is dropped.
using ShapeKey = std::tuple<int, int, int, int, uint32_t, float, int>;
// On a hit the painter passed in is dropped unused, so the key has to hold everything the
// painter's result depends on. The first int tells the picture kinds apart (0 disc, 1 rounded box,
// 2 sliced box). The map holds weak pointers, so a sprite lives only as long as its users; its
// slot stays and is refilled on the next ask.
std::shared_ptr<Sprite> Shared(const ShapeKey& key, int width, int height, float ppu, Sprite::Painter painter) {
  static std::map<ShapeKey, std::weak_ptr<Sprite>> shared;
  auto& slot = shared[key];
  if (auto alive = slot.lock()) return alive;
  auto made = Sprite::Deferred(width, height, ppu, {0.5f, 0.5f}, std::move(painter));
  slot = made;
  return made;
}

// Colours that convert to the same Color32 get the same key and so share a picture.
uint32_t Packed(Color c) {
  Color32 v = Color32::From(c);
  uint32_t out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}

int Bits(float f) {
  int out;
  std::memcpy(&out, &f, sizeof out);
  return out;
}

}  // namespace

Color Paint::At(Vec2 p) const {
  switch (kind) {
    case Kind::Solid:
      return from;
    case Kind::Linear: {
      Vec2 d = p1 - p0;
      float len2 = d.SqrMagnitude();
      // Projects p onto the line from p0 to p1. With p0 (0, 0) and p1 (10, 0), the point (5, 3)
      // gives 50 / 100 = 0.5; the sideways offset has no effect. Coinciding ends would divide by
      // zero, so they give the from colour.
      float t = len2 > 1e-6f ? Vec2::Dot(p - p0, d) / len2 : 0.f;
      return Color::Lerp(from, to, Clamp01(t));
    }
    case Kind::Radial: {
      float t = radius > 1e-6f ? Vec2::Distance(p, p0) / radius : 0.f;
      return Color::Lerp(from, to, Clamp01(t));
    }
  }
  return from;
}

void SpriteCanvas::Clear(Color c) {
  Color32 v = Color32::From(c);
  std::fill(sprite_.pixels(), sprite_.pixels() + sprite_.width() * sprite_.height(), v);
  sprite_.MarkChanged();
}

// Does no bounds check: callers clip x and y to the sprite first.
void SpriteCanvas::Blend(int x, int y, Color c, float coverage) {
  float sa = Clamp01(c.a * coverage);
  if (sa <= 0) return;
  Color32& dst = sprite_.pixels()[static_cast<size_t>(y) * sprite_.width() + x];
  Color d = dst.ToColor();
  // Source over, straight alpha.
  float outA = sa + d.a * (1 - sa);
  if (outA <= 1e-6f) {
    dst = {0, 0, 0, 0};
    return;
  }
  // Straight alpha needs the weighted sum divided by the resulting alpha. White at 0.5 over opaque
  // black gives 0.5 / 1, a mid grey; over a fully transparent pixel the source colour comes
  // through unchanged instead of darkening.
  auto mix = [&](float s, float dd) { return (s * sa + dd * d.a * (1 - sa)) / outA; };
  dst = Color32::From({mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA});
}

template <class Sdf>
void SpriteCanvas::FillSdf(Rect bounds, const Sdf& sdf, const Paint& paint) {
  // The bounds grow by a pixel because the blended rim reaches half a pixel outside the shape, and
  // are then clipped to the sprite, as Blend requires.
  int x0 = std::max(0, static_cast<int>(std::floor(bounds.x - 1)));
  int y0 = std::max(0, static_cast<int>(std::floor(bounds.y - 1)));
  int x1 = std::min(sprite_.width() - 1, static_cast<int>(std::ceil(bounds.x + bounds.width + 1)));
  int y1 = std::min(sprite_.height() - 1, static_cast<int>(std::ceil(bounds.y + bounds.height + 1)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      Vec2 p{x + 0.5f, y + 0.5f};
      // A signed distance of 0 is the edge: half a pixel either side blends.
      float coverage = Clamp01(0.5f - sdf(p));
      if (coverage > 0) Blend(x, y, paint.At(p), coverage);
    }
  }
  sprite_.MarkChanged();
}

void SpriteCanvas::FillRect(Rect r, const Paint& paint) {
  Vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  Vec2 h{r.width * 0.5f, r.height * 0.5f};
  // For a rectangle on whole pixels the nearest centres lie 0.5 inside or outside, giving coverage
  // 1 or 0, so its edges stay sharp.
  FillSdf(r, [&](Vec2 p) { return std::max(std::fabs(p.x - c.x) - h.x, std::fabs(p.y - c.y) - h.y); }, paint);
}

void SpriteCanvas::FillCircle(Vec2 center, float radius, const Paint& paint) {
  Rect b{center.x - radius, center.y - radius, 2 * radius, 2 * radius};
  FillSdf(b, [&](Vec2 p) { return Vec2::Distance(p, center) - radius; }, paint);
}

void SpriteCanvas::Ring(Vec2 center, float radius, float thickness, const Paint& paint) {
  // radius runs along the middle of the band: radius 10 with thickness 4 covers distances 8 to 12.
  float outer = radius + thickness * 0.5f;
  Rect b{center.x - outer, center.y - outer, 2 * outer, 2 * outer};
  FillSdf(b, [&](Vec2 p) { return std::fabs(Vec2::Distance(p, center) - radius) - thickness * 0.5f; }, paint);
}

void SpriteCanvas::FillRoundedRect(Rect r, float cornerRadius, const Paint& paint) {
  // Capping the radius at half the shorter side keeps the inner half extents below from going
  // negative.
  float rad = std::clamp(cornerRadius, 0.f, std::min(r.width, r.height) * 0.5f);
  Vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  Vec2 h{r.width * 0.5f - rad, r.height * 0.5f - rad};
  FillSdf(r,
          [&](Vec2 p) {
            // Measures the distance to a box shrunk by rad and then subtracts rad, which rounds
            // the corners. Outside that box the Magnitude term counts; inside it is 0 and the
            // larger, negative axis distance takes over.
            float qx = std::fabs(p.x - c.x) - h.x, qy = std::fabs(p.y - c.y) - h.y;
            float outside = Vec2{std::max(qx, 0.f), std::max(qy, 0.f)}.Magnitude();
            return outside + std::min(std::max(qx, qy), 0.f) - rad;
          },
          paint);
}

void SpriteCanvas::FillPolygon(std::span<const Vec2> pts, const Paint& paint) {
  if (pts.size() < 3) return;
  float area = 0;
  Rect b{pts[0].x, pts[0].y, 0, 0};
  float maxX = pts[0].x, maxY = pts[0].y;
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec2 a = pts[i], c = pts[(i + 1) % pts.size()];
    area += a.x * c.y - c.x * a.y;
    b.x = std::min(b.x, a.x);
    b.y = std::min(b.y, a.y);
    maxX = std::max(maxX, a.x);
    maxY = std::max(maxY, a.y);
  }
  b.width = maxX - b.x;
  b.height = maxY - b.y;
  // The sign of the shoelace sum tells the winding, and multiplying by it makes the edge normals
  // point outward for either order of points.
  float sign = area >= 0 ? 1.f : -1.f;
  FillSdf(b,
          [&](Vec2 p) {
            // Largest signed distance to the edge lines: exact inside, close enough at the rim.
            float d = -1e9f;
            for (size_t i = 0; i < pts.size(); ++i) {
              Vec2 a = pts[i], e = pts[(i + 1) % pts.size()] - a;
              float len = e.Magnitude();
              // Repeated points make an edge without length, which has no normal and would divide
              // by zero.
              if (len < 1e-6f) continue;
              Vec2 n{e.y / len * sign, -e.x / len * sign};
              d = std::max(d, Vec2::Dot(p - a, n));
            }
            return d;
          },
          paint);
}

void SpriteCanvas::StrokeLine(Vec2 a, Vec2 b, float width, const Paint& paint) {
  float hw = width * 0.5f;
  Rect bounds{std::min(a.x, b.x) - hw, std::min(a.y, b.y) - hw, std::fabs(a.x - b.x) + width,
              std::fabs(a.y - b.y) + width};
  Vec2 ab = b - a;
  // The floor lets a line whose ends coincide work: t becomes 0 and the result is a round dot.
  float len2 = std::max(ab.SqrMagnitude(), 1e-6f);
  FillSdf(bounds,
          [&](Vec2 p) {
            // Clamping t measures points beyond an end from that end point, which gives the stroke
            // round caps.
            float t = Clamp01(Vec2::Dot(p - a, ab) / len2);
            return Vec2::Distance(p, a + ab * t) - hw;
          },
          paint);
}

void SpriteCanvas::Glow(Vec2 center, float radius, Color color) {
  if (radius <= 0) return;
  int x0 = std::max(0, static_cast<int>(center.x - radius));
  int y0 = std::max(0, static_cast<int>(center.y - radius));
  int x1 = std::min(sprite_.width() - 1, static_cast<int>(center.x + radius));
  int y1 = std::min(sprite_.height() - 1, static_cast<int>(center.y + radius));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Squaring the linear falloff gives a quarter of the strength halfway out. Coverage reaches
      // 0 at radius, so the bounds need no extra margin.
      float t = 1 - Vec2::Distance({x + 0.5f, y + 0.5f}, center) / radius;
      if (t > 0) Blend(x, y, color, t * t);
    }
  sprite_.MarkChanged();
}

void SpriteCanvas::FillGradientKeepAlpha(const Paint& paint) {
  for (int y = 0; y < sprite_.height(); ++y)
    for (int x = 0; x < sprite_.width(); ++x) {
      Color32& px = sprite_.pixels()[static_cast<size_t>(y) * sprite_.width() + x];
      if (px.a == 0) continue;
      Color c = paint.At({x + 0.5f, y + 0.5f});
      // Saved because the next assignment overwrites all four channels. The gradient's own alpha
      // still scales it: 255 at 0.5 becomes 128 after rounding.
      uint8_t a = px.a;
      px = Color32::From(c);
      px.a = static_cast<uint8_t>(a * Clamp01(c.a) + 0.5f);
    }
  sprite_.MarkChanged();
}

std::shared_ptr<Sprite> SpriteCanvas::Disc(int diameter, Color color, float ppu) {
  diameter = std::max(1, diameter);
  return Shared({0, diameter, diameter, 0, Packed(color), ppu, 0}, diameter, diameter, ppu, [color](Sprite& s) {
    float r = s.width() * 0.5f;
    // The half pixel taken off the radius leaves room for the soft rim: a 10 pixel disc has radius
    // 4.5 and fades out at 5, the sprite's edge.
    SpriteCanvas(s).FillCircle({r, r}, r - 0.5f, Paint::Solid(color));
  });
}

std::shared_ptr<Sprite> SpriteCanvas::RoundedBox(int width, int height, float cornerRadius, Color color, float ppu) {
  width = std::max(1, width);
  height = std::max(1, height);
  auto s = Shared({1, width, height, Bits(cornerRadius), Packed(color), ppu, 0}, width, height, ppu,
                  [cornerRadius, color](Sprite& box) {
                    SpriteCanvas(box).FillRoundedRect({0.5f, 0.5f, box.width() - 1.f, box.height() - 1.f}, cornerRadius,
                                                    Paint::Solid(color));
                  });
  // Capped so that two pixels remain between opposite borders on the shorter side: a 20 by 10 box
  // with radius 8 gets min(9, 4) = 4. Tiny boxes end at 0.
  float border = std::min(cornerRadius + 1, std::min(width, height) * 0.5f - 1);
  s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = std::max(0.f, border);
  return s;
}

std::shared_ptr<Sprite> SpriteCanvas::SlicedBox(float cornerRadius, Color color, float ppu, float border) {
  const float corner = std::max(0.f, cornerRadius);
  // Radius 8 with no border gives slice 8 and side 18; radius 0 gives slice 1 and side 4. Both
  // slice and corner go into the key, since the same side can come with different borders or
  // rounding.
  const float slice = std::max({corner, border, 1.f});
  // Each corner keeps its whole slice (the radius and the half pixel of rim outside it), and two
  // pixels of straight edge sit between them for the middle slices to stretch.
  const int side = 2 * static_cast<int>(std::ceil(slice)) + 2;
  auto s = Shared({2, side, Bits(slice), Bits(corner), Packed(color), ppu, 0}, side, side, ppu,
                  [corner, color](Sprite& box) {
                    SpriteCanvas(box).FillRoundedRect({0.5f, 0.5f, box.width() - 1.f, box.height() - 1.f}, corner,
                                                      Paint::Solid(color));
                  });
  s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = slice;
  return s;
}

std::shared_ptr<Sprite> SpriteCanvas::SlicedBoxFor(Vec2 size, float cornerRadius, Color color) {
  // Matches the limit FillRoundedRect applies to a box inset by half a pixel: for 40 by 20 and
  // radius 15 it is (20 - 1) / 2 = 9.5. The requested 15 is still passed on as the border, so the
  // slices keep that width.
  const float painted = std::clamp(cornerRadius, 0.f, std::max(0.f, (std::min(size.x, size.y) - 1) * 0.5f));
  return SlicedBox(painted, color, 100.f, cornerRadius);
}

}  // namespace engine
