#pragma once
#include "engine/core/Component.h"

class BlockWidget;

// Sits on a block's collider object and hands every contact to the block that owns it.
class ChildBlockWidget : public engine::Component {
 public:
  BlockWidget* parentWidget = nullptr;

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
