#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GameSingle;

// What an autoplay run did, game by game, written as JSON at the end of the run. The same seed
// gives the same report byte for byte, except wall_seconds.
class RunReport {
 public:
  struct GameRecord {
    int64_t rounds = 0, volleys = 0, score = 0, balls = 0, ballPower = 0;
    int64_t blocksDestroyed = 0, lineBlasts = 0, boomBlasts = 0, randomBlasts = 0;
    int64_t pickups = 0, diamonds = 0;
    bool lost = false, revived = false, resumed = false;
    int64_t startRounds = 0;
    int64_t adsShown = 0, adsRewarded = 0;
  };

  uint32_t seed = 0;
  int64_t frames = 0;
  double simSeconds = 0;
  double wallSeconds = 0;
  std::vector<GameRecord> games;
  // How a window run's frames went; headless reports have none (and stay the same byte for byte).
  struct WindowFigures {
    int64_t frames = 0, steps = 0, over33ms = 0;
    double fps = 0, medianMs = 0, p99Ms = 0, worstMs = 0, cpuSeconds = 0, firstFrameMs = 0;
  };
  std::optional<WindowFigures> window;

  // A game began (new or resumed); its figures start from zero. False for a revive, which goes on
  // with the game it revives.
  bool GameStarted(const GameSingle& game, bool resumed);
  // The current game ended (lost) or the run stopped with it still going.
  void GameEnded(const GameSingle& game, int64_t score, bool lost);
  bool gameOpen() const { return open_; }
  int64_t lostGames() const;

  std::string ToJson() const;
  bool Write(const std::string& path) const;

 private:
  GameRecord current_;
  int64_t adsShownAtStart_ = 0, adsRewardedAtStart_ = 0;
  bool open_ = false;
};
