#pragma once
#include "engine/core/Component.h"

// Puts an effect away a set time after it was shown (unless an animation ends it).
class DestroySelf : public engine::Component {
 public:
  bool hasAnim = false;
  float timespan = 1.f;
  float _deltaTime = 0;

  void OnEnable() override;
  void Update() override;

 private:
  void Finish();
};
