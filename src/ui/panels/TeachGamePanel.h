#pragma once
#include "ui/BasePanel.h"

namespace engine {
class UIText;
}

// The first-game hint: one line on the home screen of the first start; it goes with the home
// screen at the first touch on the board, and later games do not show it.
class TeachGamePanel : public BasePanel {
 public:
  engine::UIText* TeachTxt = nullptr;

  static constexpr const char* kTeachKey = "Teach_Id";

  void OnTouch();
  // Shows the hint when it was never shown on this installation ("Teach_Id" 0), and marks it shown.
  bool ShowFirstTime();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowDragLine(bool shown);
};
