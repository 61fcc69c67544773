#pragma once
#include "ui/BasePanel.h"

namespace engine {
class UIText;
}

// The first-game hint: one line over the board that goes at the first touch on it.
class TeachGamePanel : public BasePanel {
 public:
  engine::UIText* TeachTxt = nullptr;

  void OnTouch();

  void Awake() override;
  void OnEnable() override;
};
