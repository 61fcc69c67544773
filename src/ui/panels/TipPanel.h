#pragma once
#include <cstdint>

#include "ui/BasePanel.h"

namespace engine {
class TweenAnimation;
class UIText;
}  // namespace engine

// "Restart? Your progress will be lost." in place of the pause panel. Confirming restarts the game
// and may show the pause interstitial, at most once per cool-down.
class TipPanel : public BasePanel {
 public:
  static TipPanel* intance;
  static constexpr int kDefaultPauseCd = 300;

  engine::UIText* tipTxt = nullptr;
  engine::TweenAnimation* tipaim = nullptr;
  int _pauseCDTime = kDefaultPauseCd;

  void show_Tip() {}
  void Back();
  void Countinue();
  void BianBai();
  void ShowPauseAD();
  // Whether an interstitial shown at lastShown may be followed by one now.
  static bool PauseAdDue(int64_t now, int64_t lastShown, int cooldownSeconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  uint64_t backHandle_ = 0;
  bool backHooked_ = false;
};
