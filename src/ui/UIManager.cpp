#include "ui/UIManager.h"

#include <chrono>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "game/GameSingle.h"
#include "storage/GameUser.h"
#include "storage/InitScript.h"
#include "ui/panels/GamePanel.h"

UIManager* UIManager::selfInstance = nullptr;

void UIManager::UpdateRandomState(int seed) {
  if (seed == -1) seed = engine::Random::FreshSeed();
  engine::Random::InitState(seed);
}

void UIManager::Awake() {
  selfInstance = this;
  auto& hooks = InitScript::hooks();
  hooks.updateRandomState = [] { UpdateRandomState(-1); };
  hooks.initAudio = [] { AudioSystem::Init(); };
  GameUser::onDiamondShown = [](int d) {
    if (GamePanel::intance) GamePanel::intance->UpdateDiamond(d);
  };
  GameUser::currentScore = []() -> int64_t { return GamePanel::intance ? GamePanel::intance->targetScore : 0; };
  GameUser::currentCombo = [] { return GameSingle::Main() ? GameSingle::Main()->GetCombo() : 0; };
  InitScript::InitAll();
}

void UIManager::Update() {
  resetRandomTim += engine().time().deltaTime();
  if (resetRandomTim >= 1.0f) {
    resetRandomTim = 0;
    UpdateRandomState(-1);
  }
}
