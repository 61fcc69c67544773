#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class Sprite;

// Draws a sprite on its object, tinted by color. size is in the object's local units; zero means
// the sprite's native size (pixels / pixelsPerUnit). The sprite's pivot sits on the object.
class SpriteRenderer : public Drawable {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  Vec2 size{0, 0};
  bool flipX = false;
  bool flipY = false;

  Vec2 drawSize() const;
  void Draw(DrawContext& ctx) override;
};

}  // namespace engine
