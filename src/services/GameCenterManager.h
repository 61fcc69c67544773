#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

class LocalGameService;
class LeaderboardScreen;

// The leaderboard "tamblorvsblock_score": sign-in, the leaderboard screen and best scores, through
// the local game service (a database in the data folder) and a leaderboard screen of our own.
class GameCenterManager : public engine::Component {
 public:
  static constexpr const char* LEADERBOARD_ID = "tamblorvsblock_score";
  static GameCenterManager* Instance;
  bool isAuthenticated = false;

  GameCenterManager();
  ~GameCenterManager() override;

  // What the next manager signs in to and shows (the scene builder sets them).
  static void UseService(std::shared_ptr<LocalGameService> service, LeaderboardScreen* screen);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  virtual void ShowLeaderboard();
  virtual void ReportScore(int64_t score);

  LocalGameService* service() const { return service_.get(); }
  LeaderboardScreen* screen() const { return screen_; }

 private:
  void AuthenticatedHandler(bool result);
  std::shared_ptr<LocalGameService> service_;
  LeaderboardScreen* screen_ = nullptr;
};
