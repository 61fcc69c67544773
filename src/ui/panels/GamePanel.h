#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/EvaluateData.h"
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class UIText;
class TweenAnimation;
}  // namespace engine

class GameSingle;

// The main panel: home layer and in-game bar over the play field. It starts play (GameInit, then
// 0.1 s of real time later GameStart and GameImport), counts the score for display, shows the ball
// count, diamonds, the destroyed-block count and the evaluation, and after a lost game starts a new
// one.
class GamePanel : public engine::Component {
 public:
  static GamePanel* intance;
  static bool ismain;
  static bool isgamehelp;
  static int ballNumPrice;
  static int powerNumPrice;

  float costTim = 0;
  int64_t nowScore = 0;
  int64_t targetScore = 0;
  float cacheTimeScale = 1;

  // Scene references, set by the scene builder.
  engine::SceneObject* fastGo = nullptr;
  engine::SceneObject* coinImage = nullptr;  // where diamonds flying off the board land
  engine::SceneObject* howToPlayGo = nullptr;
  engine::SceneObject* _gameInBtn = nullptr;
  engine::SceneObject* comboGo = nullptr;
  engine::SceneObject* ballGo = nullptr;
  engine::UIText* labNow = nullptr;
  engine::UIText* labBest = nullptr;
  engine::UIText* labCostTim = nullptr;
  engine::UIText* coinText = nullptr;
  engine::UIText* comboText = nullptr;
  engine::UIText* activeBallNumText = nullptr;
  engine::UIText* evaluateText = nullptr;
  engine::TweenAnimation* _comboAnim = nullptr;

  // Evaluation state.
  std::vector<EvaluateData> evaluateDatas;
  int targetBall = 0;
  int evaluateComboIndex = 0;
  int evaluateComboShowIndex = -1;
  const EvaluateData* currentEvaluateData = nullptr;
  float evaluateSlider = 0;

  // Raised when a lost game is handed over, before the next game starts.
  std::vector<std::function<void()>> onGameFinished;
  // Raised once the board of a game is filled (new, resumed or revived).
  std::vector<std::function<void()>> onGameStarted;
  // Seconds of real time between a lost game and the next one.
  float restartDelay = 1.0f;

  void AddScore(int64_t n);
  void ShowBallNums(int n);
  void UpdateDiamond(int d);
  void GameFinish();
  void OnStopFast();
  void OnFast();
  void HideGuidePanel();
  void ShowFastButton();
  void OnRestart();
  void CheckDestroyBall(int destroyCount);
  const EvaluateData* TargetEvaluateCombo();
  void CheckEvaluateCombo();
  void ShowCombo(int combo);
  void HideCombo();
  void ShowEvaluate(const std::string& tipsKey);
  void HideEvaluate();
  void GameStart();
  void managerStart();

  static std::string FormatPlayTime(float seconds);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine StartAfterRealDelay(float seconds);
  engine::Routine RestartAfterRealDelay(float seconds);
  void ShowScore();
  GameSingle* Controller() const;
  bool started_ = false;
};
