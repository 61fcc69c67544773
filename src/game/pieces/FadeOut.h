#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine { class SpriteRenderer; }

// Fades every picture of an effect to nothing: full for `hold` seconds, then out over `duration`.
class FadeOut : public engine::Component {
 public:
  float hold = 0.1f;
  float duration = 0.4f;

  void OnEnable() override;
  void Update() override;

 private:
  std::vector<engine::SpriteRenderer*> renderers_;
  std::vector<float> startAlpha_;
  float elapsed_ = 0;
};
