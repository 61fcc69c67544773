#pragma once
#include "engine/core/Component.h"

namespace engine { class ParticleSystem; }

// Keeps an effect's particles at real speed whatever the time scale (fast mode, pause).
class ParticleTimeScale : public engine::Component {
 public:
  engine::ParticleSystem* ps = nullptr;

  void Awake() override;
  void Update() override;
};
