#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

// Paints a procedural picture in local units (origin at the picture's centre, y up) from signed
// distance functions: negative inside a shape, zero on its edge. Edges are anti-aliased over one
// pixel whatever the resolution, so a picture stays crisp when it is drawn at its native size.
// Pictures made with Later are painted the first time they are drawn (or in an idle frame), once;
// nothing here runs during play.
class ArtPainter {
 public:
  ArtPainter(float widthUnits, float heightUnits, float pixelsPerUnit, const char* name);
  // A picture of that size whose pixels paint(art) fills when they are first needed.
  static std::shared_ptr<engine::Sprite> Later(float widthUnits, float heightUnits, float pixelsPerUnit,
                                               const char* name, std::function<void(ArtPainter&)> paint);

  engine::Sprite& target() const { return *target_; }
  const std::shared_ptr<engine::Sprite>& sprite() const { return sprite_; }
  float ppu() const { return ppu_; }
  float halfWidth() const { return halfW_; }
  float halfHeight() const { return halfH_; }

  // Fills the shape sdf(p) < 0 with shade(p, d), where d is the distance (negative) to the edge.
  template <class Sdf, class Shade>
  void Fill(const Sdf& sdf, const Shade& shade) {
    ForEachPixel([&](int x, int y, engine::Vec2 p) {
      const float d = sdf(p);
      const float coverage = std::clamp(0.5f - d * ppu_, 0.f, 1.f);
      if (coverage > 0) Blend(x, y, shade(p, d), coverage);
    });
  }
  template <class Sdf>
  void Fill(const Sdf& sdf, engine::Color c) {
    Fill(sdf, [c](engine::Vec2, float) { return c; });
  }
  // The same, looking only at the pixels within radius units of centre: for small marks on a big
  // picture.
  template <class Sdf>
  void FillNear(engine::Vec2 centre, float radius, const Sdf& sdf, engine::Color c) {
    ForEachPixel(centre, radius, [&](int x, int y, engine::Vec2 p) {
      const float coverage = std::clamp(0.5f - sdf(p) * ppu_, 0.f, 1.f);
      if (coverage > 0) Blend(x, y, c, coverage);
    });
  }
  // A soft light around a shape: c at the edge (and inside when filled), fading smoothly to
  // nothing reach units outside.
  template <class Sdf>
  void Halo(const Sdf& sdf, engine::Color c, float reach, bool filled = true) {
    ForEachPixel([&](int x, int y, engine::Vec2 p) {
      const float d = sdf(p);
      if (d <= 0) {
        if (filled) Blend(x, y, c, 1);
        return;
      }
      const float t = 1.f - std::min(d / reach, 1.f);
      if (t > 0) Blend(x, y, c, t * t * (3 - 2 * t));
    });
  }
  // A stroke along the edge of a shape, width units wide, centred on the edge.
  template <class Sdf>
  void Stroke(const Sdf& sdf, float width, engine::Color c) {
    Fill([&](engine::Vec2 p) { return std::fabs(sdf(p)) - width * 0.5f; }, c);
  }

  // Straight-alpha source-over of c onto one pixel.
  void Blend(int x, int y, engine::Color c, float coverage);

  // Signed distances in local units.
  static float Box(engine::Vec2 p, engine::Vec2 half, float cornerRadius);
  static float Circle(engine::Vec2 p, float radius) { return p.Magnitude() - radius; }
  // Exact for any simple polygon (either winding).
  static float Polygon(engine::Vec2 p, std::span<const engine::Vec2> points);
  static float Segment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b);
  static float Smooth(float edge0, float edge1, float x);

 private:
  ArtPainter(engine::Sprite& target, float widthUnits, float heightUnits);

  template <class F>
  void ForEachPixel(const F& f) {
    ForEachPixelIn(0, 0, target_->width() - 1, target_->height() - 1, f);
  }
  template <class F>
  void ForEachPixel(engine::Vec2 centre, float radius, const F& f) {
    auto px = [this](float units) { return static_cast<int>(std::floor(units * ppu_)); };
    ForEachPixelIn(std::max(0, px(centre.x - radius + halfW_) - 1), std::max(0, px(halfH_ - centre.y - radius) - 1),
                   std::min(target_->width() - 1, px(centre.x + radius + halfW_) + 1),
                   std::min(target_->height() - 1, px(halfH_ - centre.y + radius) + 1), f);
  }
  template <class F>
  void ForEachPixelIn(int x0, int y0, int x1, int y1, const F& f) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) f(x, y, engine::Vec2{(x + 0.5f) / ppu_ - halfW_, halfH_ - (y + 0.5f) / ppu_});
    target_->MarkChanged();
  }

  std::shared_ptr<engine::Sprite> sprite_;  // null while painting a picture made by Later
  engine::Sprite* target_;
  float ppu_;
  float halfW_, halfH_;
};
