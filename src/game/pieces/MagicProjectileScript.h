#pragma once
#include "engine/core/Component.h"

// A projectile that takes out any block it passes through the line-blast way and ends at the pool.
class MagicProjectileScript : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
