#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class UIButton;
}

// For scripts that drive the real window: whenever what can be clicked changes, writes the panel on
// top and every visible, clickable button with its rectangle in window pixels, as
//   {"panel": NAME, "layer": "home"|"play"|"", "width": W, "height": H,
//    "buttons": [{"name": N, "x": X, "y": Y, "w": W, "h": H}, ...],
//    "focus": NAME of the button the keyboard focus is on ("" when hidden),
//    "aim": whether the launcher takes an aim now}
// A button counts when it is shown, interactable, reachable by the pointer and not covered by
// another element at its centre (ClickableButtons). The file is replaced whole (written aside,
// then renamed), so a reader never sees half of it.
class ButtonsFile : public engine::Component {
 public:
  std::string path;

  // The JSON text for the current frame.
  std::string Describe();
  void LateUpdate() override;

 private:
  std::vector<engine::UIButton*> scratch_, buttons_;
  std::string written_;
};
