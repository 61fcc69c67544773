#pragma once
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

// Colours a ball's trail after its skin each time the ball is taken into play (the skin picture is
// set just before), so every skin leaves a streak of its own colour. Costs nothing per frame.
class BallTrailTint : public engine::Component {
 public:
  static constexpr float kStartAlpha = 0.75f;

  void OnEnable() override;

 private:
  engine::SpriteRenderer* picture_ = nullptr;
  engine::TrailRenderer* trail_ = nullptr;
};
