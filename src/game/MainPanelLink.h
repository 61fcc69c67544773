#pragma once
#include <cstdint>

namespace engine {
class SceneObject;
}

// What the board tells the main panel, and the little it reads back from it. The board owns this
// interface and the screens implement it, so the board depends on no screen: without a panel
// (board tests, tools) every call simply has no one to reach.
class MainPanelLink {
 public:
  // The panel currently listening, or null; the main panel sets itself here for its lifetime.
  static MainPanelLink* current;

  virtual ~MainPanelLink() = default;

  // Points a block's hit or destruction adds to the running game's score.
  virtual void AddScore(int64_t n) = 0;
  // Balls waiting in the launcher.
  virtual void ShowBallNums(int n) = 0;
  // The diamonds the player now owns.
  virtual void UpdateDiamond(int d) = 0;
  // Blocks destroyed in the current volley.
  virtual void CheckDestroyBall(int destroyCount) = 0;
  virtual void HideCombo() = 0;
  // The volley has run long enough to offer fast forward / all balls are back.
  virtual void ShowFastButton() = 0;
  virtual void OnStopFast() = 0;
  // The first touch on the board.
  virtual void HideGuidePanel() = 0;
  // The game is lost: hand over to the game-over flow.
  virtual void GameFinish() = 0;
  // A revive rebuilt the saved game: show the panel again so play restarts from it.
  virtual void ReopenForRevive() = 0;
  // Seconds of play in the current game, saved with it.
  virtual float PlayTime() const = 0;
  // Where diamonds flying off the board land; null when the panel has no counter.
  virtual engine::SceneObject* DiamondTarget() const = 0;
  // The score of the current game.
  virtual int64_t CurrentScore() const = 0;
};
