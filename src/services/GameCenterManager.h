#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The leaderboard "tamblorvsblock_score": sign-in, the leaderboard screen and best scores.
class GameCenterManager : public engine::Component {
 public:
  static constexpr const char* LEADERBOARD_ID = "tamblorvsblock_score";
  static GameCenterManager* Instance;
  bool isAuthenticated = false;

  void Awake() override;
  void OnDestroy() override;
  virtual void ShowLeaderboard();
  virtual void ReportScore(int64_t score);
};
