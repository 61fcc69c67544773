/*
 * Turns an image's rect into textured geometry in its canvas's screen space. Draw settles the
 * colour and the rect, shrinking it when the aspect must be kept, then hands both and the
 * local-to-screen transform to one of three builders. Simple emits one quad, Sliced up to nine,
 * and Filled a cut quad or a triangle fan. Local y grows upwards while texture v grows downwards,
 * so the builders flip v throughout.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;
// Canvas units per sprite pixel at 100 pixels per unit.
constexpr float kReferencePixelsPerUnit = 100.f;

// Where a ray from the rect's centre at angle a (radians, 0 = right, counter-clockwise) leaves it.
Vec2 RayToRectEdge(Rect r, float a) {
  // Half the width over |cos a| is the distance to a vertical side, half the height over |sin a|
  // to a horizontal one, and the nearer is the exit. A ray parallel to a side gets 1e9 instead of
  // a division by zero. For a 200 x 100 rect and a = 0 that leaves 100, straight right.
  Vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  Vec2 d{std::cos(a), std::sin(a)};
  float tx = std::fabs(d.x) > 1e-6f ? (r.width * 0.5f) / std::fabs(d.x) : 1e9f;
  float ty = std::fabs(d.y) > 1e-6f ? (r.height * 0.5f) / std::fabs(d.y) : 1e9f;
  return c + d * std::min(tx, ty);
}
}  // namespace

void UIImage::Draw(DrawContext& ctx) {
  Color32 c = FinalColor(color);
  if (c.a == 0) return;
  Rect r = localRect();
  if (r.width <= 0 || r.height <= 0) return;
  if (preserveAspect && sprite) {
    float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
    // The rect is too wide for the sprite, so the width gives way and the rest is split on both
    // sides: a square sprite in 200 x 100 gets width 100 and x moves by 50.
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  Affine2D m = ctx.LocalToScreen(gameObject());
  switch (type) {
    case Type::Simple:
      DrawSimple(ctx, m, r, c);
      break;
    case Type::Sliced:
      DrawSliced(ctx, m, r, c);
      break;
    case Type::Filled:
      DrawFilled(ctx, m, r, c);
      break;
  }
}

void UIImage::DrawSimple(DrawContext& ctx, const Affine2D& m, Rect r, Color32 c) {
  Vec2 corners[4] = {m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
                     m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y})};
  ctx.Quad(sprite.get(), BlendMode::Alpha, corners, {0, 0}, {1, 1}, c);
}

void UIImage::DrawSliced(DrawContext& ctx, const Affine2D& m, Rect r, Color32 c) {
  if (!sprite || (sprite->borderLeft + sprite->borderRight + sprite->borderTop + sprite->borderBottom) <= 0) {
    DrawSimple(ctx, m, r, c);
    return;
  }
  const Sprite& s = *sprite;
  // Borders are in sprite pixels: 20 pixels at 50 pixels per unit become 40 canvas units.
  float unit = kReferencePixelsPerUnit / s.pixelsPerUnit;
  float l = s.borderLeft * unit, rt = s.borderRight * unit, b = s.borderBottom * unit, t = s.borderTop * unit;
  // A rect smaller than its borders shrinks them evenly.
  float sx = (l + rt) > r.width ? r.width / (l + rt) : 1.f;
  float sy = (b + t) > r.height ? r.height / (b + t) : 1.f;
  // Borders of 20 and 20 in a width of 20 give sx 0.5, so 10 each; the middle column is then empty
  // and the loop below skips it.
  l *= sx;
  rt *= sx;
  b *= sy;
  t *= sy;
  const float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
  const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
  const float us[4] = {0, s.borderLeft / s.width(), 1 - s.borderRight / s.width(), 1};
  const float vs[4] = {1, 1 - s.borderBottom / s.height(), s.borderTop / s.height(), 0};  // row 0 is the top
  // Unrotated, the cuts sit on whole pixels: no seams between the slices, crisp borders.
  const bool axisAligned = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
  auto corner = [&](int i, int j) {
    Vec2 p = m.Apply({xs[i], ys[j]});
    return axisAligned ? Vec2{std::round(p.x), std::round(p.y)} : p;
  };
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Vec2 corners[4] = {corner(i, j + 1), corner(i + 1, j + 1), corner(i + 1, j), corner(i, j)};
      ctx.Quad(sprite.get(), BlendMode::Alpha, corners, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, c);
    }
}

void UIImage::DrawFilled(DrawContext& ctx, const Affine2D& m, Rect r, Color32 c) {
  float f = Clamp01(fillAmount);
  if (f <= 0) return;
  if (fillMethod == FillMethod::Horizontal) {
    Rect part{r.x, r.y, r.width * f, r.height};
    Vec2 corners[4] = {m.Apply({part.x, part.y + part.height}), m.Apply({part.x + part.width, part.y + part.height}),
                       m.Apply({part.x + part.width, part.y}), m.Apply({part.x, part.y})};
    // The texture is cut by the same fraction as the rect, so the picture is uncovered rather than
    // squeezed.
    ctx.Quad(sprite.get(), BlendMode::Alpha, corners, {0, 0}, {f, 1}, c);
    return;
  }
  if (fillMethod == FillMethod::Vertical) {
    Rect part{r.x, r.y, r.width, r.height * f};
    Vec2 corners[4] = {m.Apply({part.x, part.y + part.height}), m.Apply({part.x + part.width, part.y + part.height}),
                       m.Apply({part.x + part.width, part.y}), m.Apply({part.x, part.y})};
    ctx.Quad(sprite.get(), BlendMode::Alpha, corners, {0, 1 - f}, {1, 1}, c);
    return;
  }
  // Radial: a fan from the centre, clockwise from the top, through the rect corners it passes.
  Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  // A quarter fill runs from 90 degrees down to 0.
  float start = kPi * 0.5f, end = start - 2 * kPi * f;
  // The corners in clockwise order from the top: top-right, bottom-right, bottom-left, top-left.
  float alpha = std::atan2(r.height, r.width);
  // alpha is the angle of the top-right corner seen from the centre. A square gives 45, -45, -135
  // and -225 degrees, all within the one turn below start.
  const float corners[4] = {alpha, -alpha, -kPi + alpha, -kPi - alpha};
  Vec2 pts[8];
  int n = 0;
  pts[n++] = RayToRectEdge(r, start);
  // The test is strict, so a fill ending exactly on a corner does not add it twice. At most four
  // corners and two ends are stored, which fits pts.
  for (float a : corners)
    if (a < start && a > end) pts[n++] = RayToRectEdge(r, a);
  pts[n++] = RayToRectEdge(r, end);
  auto uvOf = [&](Vec2 p) { return Vec2{(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height}; };
  // The centre plus n edge points make n - 1 triangles: a square filled by a quarter has top,
  // corner and right, so 4 vertices and 6 indices.
  DrawContext::Mesh mesh = ctx.Reserve(sprite.get(), BlendMode::Alpha, n + 1, (n - 1) * 3);
  mesh.vertices[0] = {m.Apply(centre), c, uvOf(centre)};
  for (int i = 0; i < n; ++i) mesh.vertices[1 + i] = {m.Apply(pts[i]), c, uvOf(pts[i])};
  for (int i = 0; i + 1 < n; ++i) {
    mesh.indices[i * 3] = mesh.base;
    mesh.indices[i * 3 + 1] = mesh.base + 1 + i;
    mesh.indices[i * 3 + 2] = mesh.base + 2 + i;
  }
}

}  // namespace engine
