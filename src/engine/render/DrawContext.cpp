/*
 * Turns discs, rings, polygons and textured quads given in pixels into triangles and queues them
 * for the renderer. Each shape asks Reserve for room in the current batch and writes its vertices
 * and indices there; Flush sends the batch when the texture, blend mode or clip changes and at
 * EndFrame. Untextured shapes get soft edges from geometry: a core bordered by strips whose alpha
 * falls to zero. Drawing belongs between BeginFrame, which takes the camera and empties the
 * buffers, and EndFrame.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCanvas.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;

// Keeps the colour channels because alpha is straight: a strip running to transparent black would
// darken as it fades.
Color32 Transparent(Color32 c) { return {c.r, c.g, c.b, 0}; }
}  // namespace

DrawContext::DrawContext(Renderer& renderer) : renderer_(renderer) {
  disc_ = SpriteCanvas::Disc(64);
}

// Copies the camera, so later changes to it don't reach this frame. Triangles still queued are
// dropped, not drawn. clipped_ is reset without telling the renderer, which relies on the previous
// EndFrame having lifted the clip.
void DrawContext::BeginFrame(const Camera& camera) {
  camera_ = camera;
  worldToScreen_ = camera.WorldToScreenTransform();
  pixelsPerUnit_ = camera.pixelsPerUnit();
  vertices_.clear();
  indices_.clear();
  texture_ = nullptr;
  blend_ = BlendMode::Alpha;
  batches_ = 0;
  clipped_ = false;
}

void DrawContext::EndFrame() {
  Flush();
  SetClip(nullptr);  // presenting and reading the frame back must see the whole target
}

void DrawContext::SetClip(const ClipRect* rect) {
  if (!rect && !clipped_) return;
  if (rect && clipped_ && *rect == clip_) return;
  // Queued triangles belong to the old clip, so they go out before the renderer gets the new one.
  // The checks above keep a repeated clip from splitting the batch.
  Flush();
  clipped_ = rect != nullptr;
  if (rect) clip_ = *rect;
  renderer_.SetClipRect(rect);
}

Affine2D DrawContext::LocalToScreen(const SceneObject& obj) const { return worldToScreen_ * obj.LocalToWorld(); }

void DrawContext::Flush() {
  if (!indices_.empty()) {
    renderer_.DrawTriangles(texture_, blend_, vertices_, indices_);
    ++batches_;
  }
  vertices_.clear();
  indices_.clear();
}

// Only the sprite's pointer is held until Flush, so the sprite must outlive its batch. The base is
// read after a possible flush: with 8 vertices queued the next shape gets base 8, after a flush 0.
DrawContext::Mesh DrawContext::Reserve(const Sprite* texture, BlendMode blend, int vertexCount, int indexCount) {
  if ((texture != texture_ || blend != blend_) && !indices_.empty()) Flush();
  texture_ = texture;
  blend_ = blend;
  size_t v0 = vertices_.size(), i0 = indices_.size();
  vertices_.resize(v0 + vertexCount);
  indices_.resize(i0 + indexCount);
  return {vertices_.data() + v0, indices_.data() + i0, static_cast<int>(v0)};
}

void DrawContext::Quad(const Sprite* texture, BlendMode blend, const Vec2 corners[4], Vec2 uv0, Vec2 uv1,
                       Color32 color) {
  Mesh m = Reserve(texture, blend, 4, 6);
  m.vertices[0] = {corners[0], color, {uv0.x, uv0.y}};
  m.vertices[1] = {corners[1], color, {uv1.x, uv0.y}};
  m.vertices[2] = {corners[2], color, {uv1.x, uv1.y}};
  m.vertices[3] = {corners[3], color, {uv0.x, uv1.y}};
  const int q[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) m.indices[i] = m.base + q[i];
}

int DrawContext::CircleSegments(float r) {
  if (r <= 1) return 8;
  // Keep the flat of each segment within a quarter pixel of the true circle.
  float step = std::acos(std::max(-1.f, 1.f - 0.25f / r));
  // A segment spanning twice step sags by a quarter pixel, so pi / step segments suffice: r = 100
  // gives a step of about 0.0707 and 45 segments. For huge r step reaches 0, and the 1e-3 floor
  // avoids dividing by it.
  return std::clamp(static_cast<int>(std::ceil(kPi / std::max(step, 1e-3f))), 8, 256);
}

// out must not be the array p points into, since neighbours are still read after out[i] is
// written.
void DrawContext::OffsetOutline(const Vec2* p, int n, float distance, std::vector<Vec2>& out) {
  out.resize(n);
  float area = 0;
  for (int i = 0; i < n; ++i) {
    Vec2 a = p[i], b = p[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  // The sign of the shoelace sum gives the winding: (0,0), (10,0), (10,10), (0,10) sums to 200, so
  // the first edge's normal becomes (0,-1), away from the square.
  float sign = area >= 0 ? 1.f : -1.f;
  for (int i = 0; i < n; ++i) {
    Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
    Vec2 e0 = (cur - prev).Normalized(), e1 = (next - cur).Normalized();
    // Outward normals of the two edges for either winding.
    Vec2 n0{e0.y * sign, -e0.x * sign}, n1{e1.y * sign, -e1.x * sign};
    Vec2 m = (n0 + n1).Normalized();
    float cosHalf = Vec2::Dot(m, n1);
    // Dividing by the cosine shifts both edges by the full distance: a right-angled corner has
    // cosine 0.707 and moves 1.41 times as far.
    float len = cosHalf > 0.25f ? distance / cosHalf : distance * 4.f;  // sharp corners: clamp the mitre
    // Where the outline doubles back the two normals cancel and leave no mitre direction, so the
    // next edge's normal serves.
    if (m.SqrMagnitude() < 1e-6f) m = n1, len = distance;
    out[i] = cur + m * len;
  }
}

void DrawContext::ConvexPolygon(const Vec2* points, int count, Color32 color, float feather) {
  if (count < 3) return;
  OffsetOutline(points, count, -feather * 0.5f, inner_);
  OffsetOutline(points, count, feather * 0.5f, outer_);
  // Inner points come first, then outer ones. A fan fills the core, which needs a convex outline,
  // and two triangles per edge make the soft strip: 4 points take 8 vertices and 30 indices.
  Mesh m = Reserve(nullptr, BlendMode::Alpha, count * 2, (count - 2) * 3 + count * 6);
  for (int i = 0; i < count; ++i) {
    m.vertices[i] = {inner_[i], color, {}};
    m.vertices[count + i] = {outer_[i], Transparent(color), {}};
  }
  int* idx = m.indices;
  for (int i = 1; i + 1 < count; ++i) {
    *idx++ = m.base;
    *idx++ = m.base + i;
    *idx++ = m.base + i + 1;
  }
  for (int i = 0; i < count; ++i) {
    int j = (i + 1) % count;
    *idx++ = m.base + i;
    *idx++ = m.base + j;
    *idx++ = m.base + count + j;
    *idx++ = m.base + i;
    *idx++ = m.base + count + j;
    *idx++ = m.base + count + i;
  }
}

void DrawContext::Circle(Vec2 c, float r, Color32 color, float feather) {
  if (r <= 0) return;
  int n = CircleSegments(r);
  float inner = std::max(0.f, r - feather * 0.5f), outer = r + feather * 0.5f;
  // A disc smaller than its feather gets weaker rather than larger.
  Color32 core = color;
  // With feather 1 and r = 0.25 the alpha is halved.
  if (r < feather * 0.5f) core.a = static_cast<uint8_t>(color.a * (r / (feather * 0.5f)));
  Mesh m = Reserve(nullptr, BlendMode::Alpha, 1 + 2 * n, n * 9);
  m.vertices[0] = {c, core, {}};
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * i / n;
    Vec2 d{std::cos(a), std::sin(a)};
    m.vertices[1 + i] = {c + d * inner, core, {}};
    m.vertices[1 + n + i] = {c + d * outer, Transparent(color), {}};
  }
  int* idx = m.indices;
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    *idx++ = m.base;
    *idx++ = m.base + 1 + i;
    *idx++ = m.base + 1 + j;
    *idx++ = m.base + 1 + i;
    *idx++ = m.base + 1 + j;
    *idx++ = m.base + 1 + n + j;
    *idx++ = m.base + 1 + i;
    *idx++ = m.base + 1 + n + j;
    *idx++ = m.base + 1 + n + i;
  }
}

void DrawContext::Ring(Vec2 c, float innerR, float outerR, Color32 color, float feather) {
  if (outerR <= innerR || outerR <= 0) return;
  int n = CircleSegments(outerR);
  float h = feather * 0.5f;
  float mid = (innerR + outerR) * 0.5f;
  // Stopping r2 and r3 at mid keeps the soft edges of a thin ring from crossing. With feather 1,
  // radii 10 and 12 give 9.5, 10.5, 11.5, 12.5; radii 10 and 10.5 give 9.5, 10.25, 10.25, 11 and
  // half the alpha.
  float r1 = std::max(0.f, innerR - h), r2 = std::min(mid, innerR + h), r3 = std::max(mid, outerR - h),
        r4 = outerR + h;
  Color32 core = color;
  if (outerR - innerR < feather) core.a = static_cast<uint8_t>(color.a * (outerR - innerR) / feather);
  const float radii[4] = {r1, r2, r3, r4};
  const Color32 colors[4] = {Transparent(color), core, core, Transparent(color)};
  Mesh m = Reserve(nullptr, BlendMode::Alpha, 4 * n, n * 18);
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * i / n;
    Vec2 d{std::cos(a), std::sin(a)};
    for (int k = 0; k < 4; ++k) m.vertices[k * n + i] = {c + d * radii[k], colors[k], {}};
  }
  int* idx = m.indices;
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < n; ++i) {
      int j = (i + 1) % n;
      int a0 = m.base + k * n, a1 = m.base + (k + 1) * n;
      *idx++ = a0 + i;
      *idx++ = a0 + j;
      *idx++ = a1 + j;
      *idx++ = a0 + i;
      *idx++ = a1 + j;
      *idx++ = a1 + i;
    }
}

void DrawContext::PolygonOutline(const Vec2* points, int count, float width, Color32 color) {
  if (count < 3 || width <= 0) return;
  float h = 0.5f;  // half of a one-pixel feather
  float w = width * 0.5f;
  Color32 core = color;
  if (width < 1) core.a = static_cast<uint8_t>(color.a * width);
  // Width 3 gives -2, -1, 1, 2. From width 1 down the middle pair meets at 0, leaving just the two
  // fading strips.
  const float offsets[4] = {-w - h, -std::max(w - h, 0.f), std::max(w - h, 0.f), w + h};
  const Color32 colors[4] = {Transparent(color), core, core, Transparent(color)};
  Mesh m = Reserve(nullptr, BlendMode::Alpha, 4 * count, count * 18);
  for (int k = 0; k < 4; ++k) {
    // inner_ is scratch space overwritten on each pass, so its points are copied into the mesh
    // before the next one.
    OffsetOutline(points, count, offsets[k], inner_);
    for (int i = 0; i < count; ++i) m.vertices[k * count + i] = {inner_[i], colors[k], {}};
  }
  int* idx = m.indices;
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < count; ++i) {
      int j = (i + 1) % count;
      int a0 = m.base + k * count, a1 = m.base + (k + 1) * count;
      *idx++ = a0 + i;
      *idx++ = a0 + j;
      *idx++ = a1 + j;
      *idx++ = a0 + i;
      *idx++ = a1 + j;
      *idx++ = a1 + i;
    }
}

}  // namespace engine
