/*
 * Stores the picture as one row-major array and gives each sprite the id and life token that
 * texture caches rely on.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
// Ids count up and are not handed out again when a sprite dies, so a stale cache entry cannot
// match a new sprite.
std::atomic<uint64_t> g_nextSpriteId{1};
}

Sprite::Sprite(int width, int height, float ppu, Vec2 piv)
    : pixelsPerUnit(ppu > 0 ? ppu : 100.f),
      pivot(piv),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_, Color32{0, 0, 0, 0}),
      id_(g_nextSpriteId++),
      token_(std::make_shared<int>(0)) {}

std::shared_ptr<Sprite> Sprite::Create(int width, int height, float ppu, Vec2 piv) {
  return std::make_shared<Sprite>(width, height, ppu, piv);
}

Color32 Sprite::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

// Writes outside the picture are ignored. The version stays as it is, so call MarkChanged after a
// batch of writes.
void Sprite::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

}  // namespace engine
