/*
 * Maps between world units and pixels with one scale taken from the target height, so a wider
 * target shows more world sideways.
 */
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {

void Camera::SetPixelSize(int width, int height) {
  // At least one pixel, so a 0 x 0 window cannot make halfWidth or ScreenToWorld divide by zero.
  pixelWidth_ = std::max(1, width);
  pixelHeight_ = std::max(1, height);
}

Rect Camera::worldView() const {
  float hw = halfWidth();
  return {center.x - hw, center.y - halfHeight, 2 * hw, 2 * halfHeight};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
  float ppu = pixelsPerUnit();
  return {(world.x - center.x) * ppu + pixelWidth_ * 0.5f, pixelHeight_ * 0.5f - (world.y - center.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  float ppu = pixelsPerUnit();
  return {(screen.x - pixelWidth_ * 0.5f) / ppu + center.x, (pixelHeight_ * 0.5f - screen.y) / ppu + center.y};
}

Affine2D Camera::WorldToScreenTransform() const {
  float ppu = pixelsPerUnit();
  Affine2D m;
  // Must match WorldToScreen: with the default size and centre ppu is 100, and (1, 1) lands on
  // (460, 540).
  m.a = ppu;
  m.b = 0;
  m.c = 0;
  m.d = -ppu;
  m.tx = pixelWidth_ * 0.5f - center.x * ppu;
  m.ty = pixelHeight_ * 0.5f + center.y * ppu;
  return m;
}

}  // namespace engine
