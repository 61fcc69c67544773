#pragma once
#include <array>

#include "ui/BasePanel.h"

namespace engine {
class TweenAnimation;
class UIButton;
class UIText;
}  // namespace engine

// The help: a title, three headed sections and an OK button. Opened from the home screen it
// returns there; opened during a game (which froze behind it) it closes after 0.1 s of real time
// and the game goes on.
class HowToPlayPanel : public BasePanel {
 public:
  static HowToPlayPanel* intance;
  static constexpr float kHideDelay = 0.1f;

  engine::UIText* helpTitle = nullptr;
  engine::UIText* helpTitle1 = nullptr;
  engine::UIText* helpTitle2 = nullptr;
  engine::UIText* helpTitle3 = nullptr;
  engine::UIText* helpContent = nullptr;
  engine::UIText* helpContent1 = nullptr;
  engine::UIText* helpContent2 = nullptr;
  engine::UIText* okText = nullptr;
  engine::UIButton* _okButton = nullptr;
  engine::TweenAnimation* tipaim = nullptr;
  bool hideStatus = false;
  float hideDelayTime = kHideDelay;

  void show_How();
  void OnBackKeyEvent();
  void OnBackPanel() override;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Close();
  uint64_t backHandle_ = 0;
  bool backHooked_ = false;
};
