#include "services/GameCenterManager.h"

GameCenterManager* GameCenterManager::Instance = nullptr;

void GameCenterManager::Awake() { Instance = this; }
void GameCenterManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
void GameCenterManager::ShowLeaderboard() {}
void GameCenterManager::ReportScore(int64_t) {}
