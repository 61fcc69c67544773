#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The UI root. Owns the panels and the lifecycle of the screens; here the shared random re-seed.
class UIManager : public engine::Component {
 public:
  static UIManager* selfInstance;
  // Seeds the shared random generator; -1 asks for a fresh seed.
  static void UpdateRandomState(int seed);

  void Awake() override;
  void OnDestroy() override { if (selfInstance == this) selfInstance = nullptr; }
  void Update() override;

 private:
  float resetRandomTim = 0;
};
