#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine { class SceneObject; }

class GameSingle;

// The main panel: home layer and in-game bar over the play field. This is the board-facing side;
// the home layer's screens grow around it.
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
  engine::SceneObject* fastGo = nullptr;
  engine::SceneObject* coinImage = nullptr;  // where diamonds flying off the board land
  engine::SceneObject* howToPlayGo = nullptr;

  void AddScore(int64_t n);
  void ShowBallNums(int n);
  void UpdateDiamond(int d);
  void GameFinish();
  void OnStopFast();
  void OnFast();
  void HideGuidePanel();
  void ShowFastButton();
  // Destroyed-block display and evaluation (combo feedback on the bar).
  void CheckDestroyBall(int destroyCount);
  void ShowCombo(int combo);
  void HideCombo();
  void ShowEvaluate(const std::string& tipsKey);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};
