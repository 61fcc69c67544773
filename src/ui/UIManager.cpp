#include "ui/UIManager.h"

#include <chrono>
#include <cstdlib>

#include "audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UIHitTester.h"
#include "game/GameSingle.h"
#include "lang/MyLangage.h"
#include "storage/GameUser.h"
#include "storage/InitScript.h"
#include "storage/Storage.h"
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
  MyLangage::getIntance();  // the language start-up needs the store InitAll opened
  ListenToPlatform();
}

void UIManager::OnDestroy() {
  StopListening();
  if (selfInstance == this) selfInstance = nullptr;
}

void UIManager::Update() {
  resetRandomTim += engine().time().deltaTime();
  if (resetRandomTim >= 1.0f) {
    resetRandomTim = 0;
    UpdateRandomState(-1);
  }
}

// --- application events -------------------------------------------------------------------------

void UIManager::ListenToPlatform() {
  platform_ = engine().Get<engine::Platform>();
  if (!platform_) {
    engine::Log().warn("UIManager: no platform events; the game is saved only at round transitions");
    return;
  }
  focusHandle_ = platform_->onFocus.Add([this](bool focused) { OnApplicationFocus(focused); });
  pauseHandle_ = platform_->onPause.Add([this](bool paused) { OnApplicationPause(paused); });
  quitHandle_ = platform_->onQuit.Add([this] { OnApplicationQuit(); });
}

void UIManager::StopListening() {
  if (!platform_) return;
  platform_->onFocus.Remove(focusHandle_);
  platform_->onPause.Remove(pauseHandle_);
  platform_->onQuit.Remove(quitHandle_);
  platform_ = nullptr;
}

void UIManager::OnApplicationFocus(bool focused) {
  if (focused) return;
  SaveRunningGame();
  FlushStore();
}

void UIManager::OnApplicationPause(bool paused) {
  if (paused) {
    PauseForBackground();
    FlushStore();
    return;
  }
  // A finger that was aiming when the application left never lifted.
  engine::UIHitTester::SetGlobalEnabled(true);
  ContinueFromBackground();
}

void UIManager::OnApplicationQuit() {
  SaveRunningGame();
  FlushStore();
}

void UIManager::PauseForBackground() {
  GameSingle* game = GameSingle::Main();
  if (!game || game->status != PLAYSTATUS::RUN) return;
  GamePanel* panel = GamePanel::intance;
  const bool onHomeLayer = panel && panel->howToPlayGo && panel->howToPlayGo->activeSelf();
  game->SaveGame();
  // Behind the home layer nothing is under way that could run on unseen.
  if (onHomeLayer) return;
  engine::Log().debug("----> application paused during play");
  auto& time = engine().time();
  if (panel) panel->cacheTimeScale = time.timeScale;
  time.timeScale = 0;
  game->status = PLAYSTATUS::STOP;
  game->OnPause();
  pausedForBackground_ = true;
}

void UIManager::ContinueFromBackground() {
  if (!pausedForBackground_) return;
  pausedForBackground_ = false;
  GameSingle* game = GameSingle::Main();
  // Anything that changed the game meanwhile (a restart, a lost game) owns the status now.
  if (!game || game->status != PLAYSTATUS::STOP) return;
  engine::Log().debug("----> application back: the game continues");
  if (GamePanel* panel = GamePanel::intance) {
    panel->GameStart();
  } else {
    engine().time().timeScale = game->globalTimeScale;
    game->GameStart();
  }
}

void UIManager::SaveRunningGame() {
  GameSingle* game = GameSingle::Main();
  if (game && game->status == PLAYSTATUS::RUN) game->SaveGame();
}

void UIManager::FlushStore() { Storage::SaveConfig(); }
