#pragma once
#include "ui/BasePanel.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine

// Offered when the main panel opens on a saved game, which is already back on the board behind
// it: continue it, or drop it for a new one.
class ResumePanel : public BasePanel {
 public:
  static ResumePanel* intance;

  engine::UIButton* _restartButton = nullptr;
  engine::UIButton* _resumeButton = nullptr;
  engine::UIText* _resumeTxt = nullptr;

  void OnResume();
  void OnRestart();
  void OnSetting();
  void show_Resume() {}
  void OnBackKeyEvent();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  uint64_t backHandle_ = 0;
  bool backHooked_ = false;
};
