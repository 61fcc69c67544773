#pragma once
#include "engine/core/Math.h"
#include "game/Widget.h"

namespace engine { class ParticleSystem; }

// A particle burst on the board (a broken block, a taken pickup); returns to the pool of its kind.
class PSWidget : public Widget {
 public:
  // The block kinds share the block shape values, so a block passes its shape as its burst kind.
  enum class PSType { BLOCK_SQUARE = 0, BLOCK_CIRCLE = 1, BLOCK_TRIANGLE = 2, BLOCK_PENTAGON = 3, PROPS_TOUCH = 4 };

  static constexpr float kLife = 1.f;

  PSType mType = PSType::BLOCK_SQUARE;  // set by each template
  float endTim = kLife;
  engine::ParticleSystem* ps = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Clear(bool isRemove) override;
  void InvokeUpdate(float tim) override;

  void PSInit(engine::Color c);
};
