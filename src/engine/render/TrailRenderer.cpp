/*
 * Records where an object has been and draws those points as a ribbon that narrows and changes
 * colour with age. LateUpdate drops expired points from the ring, then stores the current position
 * if it has moved far enough. Draw copies the ring into strip_, newest first, and builds two
 * vertices per point.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DrawContext.h"

namespace engine {

void TrailRenderer::Clear() {
  head_ = 0;
  count_ = 0;
}

Vec2 TrailRenderer::GetPosition(int i) const {
  if (i < 0 || i >= count_) return {};
  return At(i).position;
}

void TrailRenderer::OnEnable() {
  Drawable::OnEnable();
  Clear();
}

void TrailRenderer::Push(Vec2 p, double now) {
  int cap = std::max(2, capacity);
  // At wraps by the ring's size, so a resize must also reset head_ and count_.
  if (static_cast<int>(ring_.size()) != cap) {  // first use, or the capacity was changed
    ring_.assign(cap, {});
    Clear();
  }
  // With cap 4, head_ 3 and count_ 4, head_ wraps to 0 and the new point takes slot 3, where the
  // oldest was.
  if (count_ == cap) {
    head_ = (head_ + 1) % cap;
    --count_;
  }
  ring_[(head_ + count_) % cap] = {p, now};
  ++count_;
}

void TrailRenderer::DropOld(double now) {
  while (count_ > 0 && now - At(0).time > time) {
    head_ = (head_ + 1) % static_cast<int>(ring_.size());
    --count_;
  }
}

void TrailRenderer::LateUpdate() {
  double now = engine().time().time();
  // Runs before the emitting test, so a trail that stops emitting still runs out.
  DropOld(now);
  if (!emitting || time <= 0) return;
  Vec2 pos = gameObject().position().xy();
  if (count_ == 0 || Vec2::Distance(At(count_ - 1).position, pos) >= minVertexDistance) Push(pos, now);
}

void TrailRenderer::Draw(DrawContext& ctx) {
  if (time <= 0 || count_ == 0) return;
  double now = engine().time().time();
  const Affine2D& w2s = ctx.worldToScreen();
  float ppu = ctx.pixelsPerUnit();

  // Newest first: the object itself while emitting, then the stored points.
  strip_.clear();
  if (emitting) strip_.push_back(gameObject().position().xy());
  for (int i = count_ - 1; i >= 0; --i) strip_.push_back(At(i).position);
  int n = static_cast<int>(strip_.size());
  if (n < 2) return;

  DrawContext::Mesh m = ctx.Reserve(nullptr, BlendMode::Alpha, n * 2, (n - 1) * 6);
  for (int i = 0; i < n; ++i) {
    // With three stored points, i = 0 gives 3 while emitting and 2, the newest point, otherwise.
    int stored = emitting ? count_ - i : count_ - 1 - i;  // count_ stands for the object itself
    double age = stored >= count_ ? 0.0 : now - At(stored).time;
    float t = Clamp01(static_cast<float>(age / time));
    float halfW = Lerp(startWidth, endWidth, t) * 0.5f * ppu;
    Color32 c = Color32::From(Color::Lerp(startColor, endColor, t));
    // Neighbours are clamped at the ends, where the direction comes from a single segment.
    Vec2 prev = strip_[std::max(0, i - 1)], next = strip_[std::min(n - 1, i + 1)];
    Vec2 dir = w2s.ApplyVector(next - prev).Normalized();
    Vec2 normal{-dir.y, dir.x};
    Vec2 p = w2s.Apply(strip_[i]);
    m.vertices[2 * i] = {p + normal * halfW, c, {}};
    m.vertices[2 * i + 1] = {p - normal * halfW, c, {}};
  }
  int* idx = m.indices;
  for (int i = 0; i + 1 < n; ++i) {
    int a = m.base + 2 * i;
    *idx++ = a;
    *idx++ = a + 1;
    *idx++ = a + 3;
    *idx++ = a;
    *idx++ = a + 3;
    *idx++ = a + 2;
  }
}

}  // namespace engine
