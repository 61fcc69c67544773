#pragma once
#include "engine/core/Math.h"

namespace engine {

// Orthographic 2D camera looking down +z: a centre and a half height in world units over a target
// of a given pixel size. Screen positions are pixels with the origin at the top-left and y down (as
// SDL reports the mouse); world y points up.
class Camera {
 public:
  Vec2 center{0, 0};
  float halfHeight = 6.4f;

  void SetPixelSize(int width, int height);
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }

  float pixelsPerUnit() const { return static_cast<float>(pixelHeight_) / (2.f * halfHeight); }
  float halfWidth() const { return halfHeight * static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }
  Rect worldView() const;  // the visible world rectangle

  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  Affine2D WorldToScreenTransform() const;

 private:
  int pixelWidth_ = 720;
  int pixelHeight_ = 1280;
};

}  // namespace engine
