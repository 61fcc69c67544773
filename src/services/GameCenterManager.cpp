/*
 * Signs in to the leaderboard service and passes scores and the ranking through it. UseService
 * leaves the service and screen in a static slot, Awake takes them out, and Start signs in. Until
 * that succeeds, showing and reporting do nothing.
 */
#include "services/GameCenterManager.h"

#include "engine/core/Log.h"
#include "game/utils.h"
#include "services/leaderboard/LeaderboardScreen.h"
#include "services/leaderboard/LocalGameService.h"

GameCenterManager* GameCenterManager::Instance = nullptr;

namespace {
struct NextService {
  std::shared_ptr<LocalGameService> service;
  LeaderboardScreen* screen = nullptr;
};
NextService& Next() {
  static NextService next;
  return next;
}
}  // namespace

GameCenterManager::GameCenterManager() = default;
GameCenterManager::~GameCenterManager() = default;

void GameCenterManager::UseService(std::shared_ptr<LocalGameService> service, LeaderboardScreen* screen) {
  Next().service = std::move(service);
  Next().screen = screen;
}

void GameCenterManager::Awake() {
  Instance = this;
  service_ = Next().service;
  screen_ = Next().screen;
  // A later manager that wakes without a new UseService call therefore gets no service and stays
  // signed out.
  Next() = {};  // the screen belongs to this scene: a later scene brings its own
}

void GameCenterManager::Start() {
  engine::Log().debug("-----> start Authenticate ");
  // No service counts as a failed sign-in. That is why ShowLeaderboard and ReportScore can use
  // service_ after testing isAuthenticated alone; setting that public flag elsewhere would break
  // this.
  AuthenticatedHandler(service_ && service_->Authenticate());
}

void GameCenterManager::AuthenticatedHandler(bool result) {
  engine::Log().debug("--------- AuthenticatedHandler result : {}", result);
  isAuthenticated = result;
}

void GameCenterManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameCenterManager::ShowLeaderboard() {
  engine::Log().debug("----> ShowLeaderboard, isAuthenticated,{}", isAuthenticated);
  if (!isAuthenticated || !screen_) return;
  screen_->Show(service_->Top(LEADERBOARD_ID, LeaderboardScreen::kRows));
}

void GameCenterManager::ReportScore(int64_t score) {
  engine::Log().debug("----> ReportScore : {}, isAuthenticated{}", score, isAuthenticated);
  if (!isAuthenticated) return;
  service_->ReportScore(LEADERBOARD_ID, score, utils::GetTimeStamp(true));
}
