/*
 * Draws a sprite as one quad: size, explicit or native, is spread around the pivot in local units,
 * mapped to target pixels, culled by its bounding box and handed to the DrawContext.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"

namespace engine {

Vec2 SpriteRenderer::drawSize() const {
  // Both sides must be positive, so {2, 0} still gives the native size.
  if (size.x > 0 && size.y > 0) return size;
  return sprite ? sprite->nativeSize() : Vec2{};
}

void SpriteRenderer::Draw(DrawContext& ctx) {
  if (!sprite || color.a <= 0) return;
  Vec2 s = drawSize();
  Vec2 p = sprite->pivot;
  // Pivot (0.5, 0) with size 2 by 4 gives x from -1 to 1 and y from 0 to 4.
  float x0 = -p.x * s.x, x1 = (1 - p.x) * s.x, y0 = -p.y * s.y, y1 = (1 - p.y) * s.y;
  Affine2D m = ctx.LocalToScreen(gameObject());
  Vec2 corners[4] = {m.Apply({x0, y1}), m.Apply({x1, y1}), m.Apply({x1, y0}), m.Apply({x0, y0})};

  // Off-screen sprites cost nothing further.
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (auto& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  const Camera& cam = ctx.camera();
  if (maxX < 0 || maxY < 0 || minX > cam.pixelWidth() || minY > cam.pixelHeight()) return;

  Vec2 uv0{flipX ? 1.f : 0.f, flipY ? 1.f : 0.f};
  Vec2 uv1{flipX ? 0.f : 1.f, flipY ? 0.f : 1.f};
  ctx.Quad(sprite.get(), BlendMode::Alpha, corners, uv0, uv1, Color32::From(color));
}

}  // namespace engine
