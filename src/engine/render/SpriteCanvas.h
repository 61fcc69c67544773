#pragma once
#include <memory>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// How a shape is filled: one colour, a linear gradient between two points, or a radial gradient
// from a centre out to a radius. Positions are sprite pixels like the shapes.
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color from = Color::White();
  Color to = Color::White();
  Vec2 p0{}, p1{};
  float radius = 1;

  static Paint Solid(Color c) { return {Kind::Solid, c, c, {}, {}, 1}; }
  static Paint Linear(Vec2 start, Vec2 end, Color a, Color b) { return {Kind::Linear, a, b, start, end, 1}; }
  static Paint Radial(Vec2 center, float r, Color inner, Color outer) {
    return {Kind::Radial, inner, outer, center, center, r};
  }
  Color At(Vec2 p) const;
};

// Draws anti-aliased shapes into a sprite so every picture of the game can be made in code.
// Coordinates are pixels with the origin at the top-left and y down, like an image editor; shapes
// are blended over what is already there. The sprite is marked changed after each call.
class SpriteCanvas {
 public:
  explicit SpriteCanvas(Sprite& target) : sprite_(target) {}

  void Clear(Color c = Color::Clear());
  void FillRect(Rect r, const Paint& paint);
  void FillCircle(Vec2 center, float radius, const Paint& paint);
  void Ring(Vec2 center, float radius, float thickness, const Paint& paint);
  void FillRoundedRect(Rect r, float cornerRadius, const Paint& paint);
  void FillPolygon(std::span<const Vec2> convexPoints, const Paint& paint);
  void StrokeLine(Vec2 a, Vec2 b, float width, const Paint& paint);
  // A soft light: full colour at the centre falling smoothly to nothing at radius.
  void Glow(Vec2 center, float radius, Color color);
  // Paints the whole picture where it is already opaque (keeps alpha): tinting a drawn shape.
  void FillGradientKeepAlpha(const Paint& paint);

  // Ready-made pictures, painted when first drawn. Identical asks share one picture while it is in
  // use, so callers must not change what they get (make their own sprite for that).
  static std::shared_ptr<Sprite> Disc(int diameterPixels, Color color = Color::White(),
                                      float pixelsPerUnit = 100.f);
  static std::shared_ptr<Sprite> RoundedBox(int width, int height, float cornerRadius, Color color,
                                            float pixelsPerUnit = 100.f);
  // A rounded box for nine-slice drawing at any size: only its corners and two pixels of straight
  // edge between them. Its borders are the corner radius (at least a pixel, so even a square box
  // keeps a crisp rim), or border when that is larger.
  static std::shared_ptr<Sprite> SlicedBox(float cornerRadius, Color color, float pixelsPerUnit = 100.f,
                                           float border = 0);
  // The sliced box UI code wants for a rect of that size: the corner as the full-size picture of
  // the rect would paint it (at most half the shorter side, less the half pixel of rim).
  static std::shared_ptr<Sprite> SlicedBoxFor(Vec2 size, float cornerRadius, Color color);

 private:
  // Blends paint over every pixel with coverage from a signed distance (negative inside).
  template <class Sdf>
  void FillSdf(Rect bounds, const Sdf& sdf, const Paint& paint);
  void Blend(int x, int y, Color c, float coverage);

  Sprite& sprite_;
};

}  // namespace engine
