#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

// Keeps a block's halo (its "skelo-anim/mash") in step with the picture it surrounds: turned like
// the block's sprite, in the block's shape, or round while the random wheel stands in for the sprite.
// Purely visual; the block's own logic never looks at it.
class BlockHaloTurn : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> shapeHalo;
  std::shared_ptr<engine::Sprite> roundHalo;

  void LateUpdate() override;

 private:
  void Locate();
  bool located_ = false;
  engine::SceneObject* picture_ = nullptr;  // the block's "sprite"
  engine::SceneObject* wheel_ = nullptr;    // the block's "random"
  engine::SpriteRenderer* renderer_ = nullptr;
};
