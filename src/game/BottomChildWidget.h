#pragma once
#include "engine/core/Component.h"

namespace engine { struct Collision2D; }
class BottomWidget;

// A collider of the bottom bar: forwards every contact to the bar it belongs to.
class BottomChildWidget : public engine::Component {
 public:
  BottomWidget* bottomWidget = nullptr;

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
};
