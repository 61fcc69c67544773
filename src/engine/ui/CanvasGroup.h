#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades and blocks a whole UI subtree at once: alpha multiplies every graphic below; with
// blocksRaycasts false nothing below catches the pointer; interactable false disables the buttons.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
