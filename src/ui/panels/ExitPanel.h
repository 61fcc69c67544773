#pragma once
#include <functional>

#include "ui/BasePanel.h"

namespace engine {
class TweenAnimation;
class UIText;
}  // namespace engine

// "Quit the game?" over the home screen. Exit leaves through the app's normal quit, which saves
// the game and flushes the settings; cancel and the back key close the question.
class ExitPanel : public BasePanel {
 public:
  engine::UIText* exitTxt = nullptr;
  engine::TweenAnimation* exitaim = nullptr;
  // How the app quits (the platform's quit, which raises the saving quit event); tests replace it.
  std::function<void()> quitApplication;

  void ExitBtn();
  void CanelBtn();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t backHandle_ = 0;
  bool backHooked_ = false;
};
