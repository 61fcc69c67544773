/*
 * Creates sprites centred on the origin and does the per-pixel maths behind the fills, halos and
 * strokes. One constructor owns a new sprite and paints at once. Later keeps the paint function
 * inside a deferred sprite, and the private constructor wraps that sprite when its pixels are
 * wanted. Either way, a shape function gives a distance, the distance becomes a coverage, and
 * Blend mixes the colour into the target's pixel.
 */
#include "scene/ArtPainter.h"

using engine::Color;
using engine::Vec2;

ArtPainter::ArtPainter(float widthUnits, float heightUnits, float pixelsPerUnit, const char* name)
    : ppu_(pixelsPerUnit), halfW_(widthUnits * 0.5f), halfH_(heightUnits * 0.5f) {
  // Rounded to the nearest pixel but at least 1, so a tiny picture still has a pixel to paint: 0.3
  // units at 1 pixel per unit would round to 0.
  const int w = std::max(1, static_cast<int>(std::lround(widthUnits * pixelsPerUnit)));
  const int h = std::max(1, static_cast<int>(std::lround(heightUnits * pixelsPerUnit)));
  sprite_ = engine::Sprite::Create(w, h, pixelsPerUnit);
  sprite_->name = name;
  target_ = sprite_.get();
}

ArtPainter::ArtPainter(engine::Sprite& target, float widthUnits, float heightUnits)
    : target_(&target), ppu_(target.pixelsPerUnit), halfW_(widthUnits * 0.5f), halfH_(heightUnits * 0.5f) {}

std::shared_ptr<engine::Sprite> ArtPainter::Later(float widthUnits, float heightUnits, float pixelsPerUnit,
                                                  const char* name, std::function<void(ArtPainter&)> paint) {
  const int w = std::max(1, static_cast<int>(std::lround(widthUnits * pixelsPerUnit)));
  const int h = std::max(1, static_cast<int>(std::lround(heightUnits * pixelsPerUnit)));
  auto sprite = engine::Sprite::Deferred(w, h, pixelsPerUnit, {0.5f, 0.5f},
                                         [widthUnits, heightUnits, paint = std::move(paint)](engine::Sprite& s) {
                                           // This painter lives only for the call, so paint must
                                           // not keep a reference to it.
                                           ArtPainter art(s, widthUnits, heightUnits);
                                           paint(art);
                                         });
  sprite->name = name;
  return sprite;
}

// x and y are not checked here: they must lie inside the target, as the clipped pixel loops
// ensure.
void ArtPainter::Blend(int x, int y, Color c, float coverage) {
  const float sa = engine::Clamp01(c.a * coverage);
  if (sa <= 0) return;
  engine::Color32& dst = target_->pixels()[static_cast<size_t>(y) * target_->width() + x];
  const Color d = dst.ToColor();
  const float outA = sa + d.a * (1 - sa);
  if (outA <= 1e-6f) return;
  // Dividing by outA keeps the colour unpremultiplied: white at half coverage over a clear pixel
  // stays white with alpha 0.5 instead of turning grey.
  auto mix = [&](float s, float dd) { return (s * sa + dd * d.a * (1 - sa)) / outA; };
  dst = engine::Color32::From({mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA});
}

float ArtPainter::Box(Vec2 p, Vec2 half, float r) {
  const float qx = std::fabs(p.x) - half.x + r, qy = std::fabs(p.y) - half.y + r;
  const float outside = Vec2{std::max(qx, 0.f), std::max(qy, 0.f)}.Magnitude();
  return outside + std::min(std::max(qx, qy), 0.f) - r;
}

float ArtPainter::Polygon(Vec2 p, std::span<const Vec2> v) {
  const size_t n = v.size();
  // Fewer than three points enclose nothing; the huge distance gives zero coverage, so nothing is
  // drawn.
  if (n < 3) return 1e9f;
  float d = Vec2::Dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    // The floor on the divisor keeps two equal neighbouring points from dividing by zero.
    const float t = engine::Clamp01(Vec2::Dot(w, e) / std::max(Vec2::Dot(e, e), 1e-9f));
    const Vec2 b = w - e * t;
    d = std::min(d, Vec2::Dot(b, b));
    // Crossing count of a ray to the right decides inside or outside.
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Never negative, so a caller subtracts half a line width to get a fillable shape.
float ArtPainter::Segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float t = engine::Clamp01(Vec2::Dot(p - a, ab) / std::max(Vec2::Dot(ab, ab), 1e-9f));
  return Vec2::Distance(p, a + ab * t);
}

// e0 and e1 must differ. With e0 above e1 the ramp falls instead of rising.
float ArtPainter::Smooth(float e0, float e1, float x) {
  const float t = engine::Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
