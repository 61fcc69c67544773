/*
 * Turns a list of points into screen-space quads, with width and colour blended by distance along
 * the line. Draw measures the total length first, then walks the segments and hands each whole
 * segment or dash to DrawSegment, or to DrawDot for round dots. Points are transformed to pixels
 * only at that last step, so dash lengths stay in the units of the points.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"

namespace engine {

// Writing past the end grows the list: index 4 on a line of two points makes five, with 2 and 3
// default-made. Negative indices are ignored.
void LineRenderer::SetPosition(int i, Vec2 p) {
  if (i < 0) return;
  if (i >= static_cast<int>(points.size())) points.resize(i + 1);
  points[i] = p;
}

void LineRenderer::DrawSegment(DrawContext& ctx, Vec2 a, Vec2 b, float wa, float wb, Color32 ca, Color32 cb) {
  Vec2 dir = (b - a).Normalized();
  // A unit vector has squared length 1, so a value under 0.5 means there is no usable direction to
  // build the normal from.
  if (dir.SqrMagnitude() < 0.5f) return;
  Vec2 n{-dir.y, dir.x};
  if (sprite) {
    // The picture's u runs from a to b and its v across the width, so each segment or dash shows
    // the whole picture.
    Vec2 corners[4] = {a + n * (wa * 0.5f), b + n * (wb * 0.5f), b - n * (wb * 0.5f), a - n * (wa * 0.5f)};
    DrawContext::Mesh m = ctx.Reserve(sprite.get(), blend, 4, 6);
    m.vertices[0] = {corners[0], ca, {0, 0}};
    m.vertices[1] = {corners[1], cb, {1, 0}};
    m.vertices[2] = {corners[2], cb, {1, 1}};
    m.vertices[3] = {corners[3], ca, {0, 1}};
    const int q[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) m.indices[i] = m.base + q[i];
    return;
  }
  // Four rails across the line: soft outer edges, solid core.
  const float h = 0.5f;
  // Width 4 puts the rails at 2.5, 1.5, -1.5 and -2.5 pixels, so alpha fades over one pixel around
  // the true edge. Below one pixel the core collapses to the centre line and dims instead: width
  // 0.5 turns alpha 200 into 100.
  auto rails = [&](float w, Vec2 p, Color32 c, Vertex* out) {
    float half = w * 0.5f;
    Color32 core = c;
    if (w < 1) core.a = static_cast<uint8_t>(c.a * w);
    // Keeping the colour and clearing only alpha stops the fade from darkening.
    Color32 clear{c.r, c.g, c.b, 0};
    out[0] = {p + n * (half + h), clear, {}};
    out[1] = {p + n * std::max(half - h, 0.f), core, {}};
    out[2] = {p - n * std::max(half - h, 0.f), core, {}};
    out[3] = {p - n * (half + h), clear, {}};
  };
  DrawContext::Mesh m = ctx.Reserve(nullptr, blend, 8, 18);
  rails(wa, a, ca, m.vertices);
  rails(wb, b, cb, m.vertices + 4);
  int* idx = m.indices;
  // Three strips join the four rails, two triangles each, which makes the 18 indices reserved; the
  // rails at b sit four vertices after those at a.
  for (int k = 0; k < 3; ++k) {
    int a0 = m.base + k, b0 = m.base + 4 + k;
    *idx++ = a0;
    *idx++ = b0;
    *idx++ = b0 + 1;
    *idx++ = a0;
    *idx++ = b0 + 1;
    *idx++ = a0 + 1;
  }
}

void LineRenderer::DrawDot(DrawContext& ctx, Vec2 c, float width, Color32 color) {
  ctx.Circle(c, width * 0.5f, color);
}

void LineRenderer::Draw(DrawContext& ctx) {
  if (points.size() < 2) return;
  Affine2D m = useWorldSpace ? ctx.worldToScreen() : ctx.LocalToScreen(gameObject());
  // One scale serves widths in whichever direction a segment runs; fabs keeps the root real when
  // the difference is negative.
  float pxPerUnit = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));

  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += Vec2::Distance(points[i - 1], points[i]);
  // Coinciding points would make widthAt and colorAt divide by zero.
  if (total <= 0) return;
  auto widthAt = [&](float s) { return Lerp(startWidth, endWidth, s / total) * pxPerUnit; };
  auto colorAt = [&](float s) { return Color32::From(Color::Lerp(startColor, endColor, s / total)); };

  bool dashed = dashLength > 0 && gapLength > 0;
  float walked = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    Vec2 a = points[i - 1], b = points[i];
    float len = Vec2::Distance(a, b);
    if (len <= 0) continue;
    if (!dashed) {
      DrawSegment(ctx, m.Apply(a), m.Apply(b), widthAt(walked), widthAt(walked + len), colorAt(walked),
                  colorAt(walked + len));
    } else {
      // The dash pattern runs on along the whole line, across corners.
      float period = dashLength + gapLength;
      // Starts at the last pattern boundary at or before this segment. With dash 0.3, gap 0.2 and
      // walked 1.2 that is 1.0, and the dash from 1.0 to 1.3 is cut to 1.2 to 1.3.
      float start = std::floor(walked / period) * period;
      for (float s = start; s < walked + len; s += period) {
        float d0 = std::max(s, walked), d1 = std::min(s + dashLength, walked + len);
        if (d1 <= d0) continue;
        Vec2 p0 = Vec2::Lerp(a, b, (d0 - walked) / len), p1 = Vec2::Lerp(a, b, (d1 - walked) / len);
        if (roundDots) {
          // Width and colour are taken at the dot's centre, so dashLength affects spacing and not
          // dot size.
          float mid = (d0 + d1) * 0.5f;
          DrawDot(ctx, m.Apply(Vec2::Lerp(p0, p1, 0.5f)), widthAt(mid), colorAt(mid));
        } else {
          DrawSegment(ctx, m.Apply(p0), m.Apply(p1), widthAt(d0), widthAt(d1), colorAt(d0), colorAt(d1));
        }
      }
    }
    walked += len;
  }
}

}  // namespace engine
