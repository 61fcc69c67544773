#include "ui/UIManager.h"

#include <chrono>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

UIManager* UIManager::selfInstance = nullptr;

void UIManager::UpdateRandomState(int seed) {
  if (seed == -1) seed = engine::Random::FreshSeed();
  engine::Random::InitState(seed);
}

void UIManager::Update() {
  resetRandomTim += engine().time().deltaTime();
  if (resetRandomTim >= 1.0f) {
    resetRandomTim = 0;
    UpdateRandomState(-1);
  }
}
