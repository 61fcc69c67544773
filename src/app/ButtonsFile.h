#pragma once
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/util/Json.h"

namespace engine {
class UIButton;
class UIGraphic;
class UIInputField;
}

// For scripts that drive the real window: whenever what can be clicked changes, writes the panel on
// top and every visible, clickable button with its rectangle in window pixels, as
//   {"panel": NAME, "layer": "home"|"play"|"", "width": W, "height": H,
//    "buttons": [{"name": N, "x": X, "y": Y, "w": W, "h": H}, ...],
//    "focus": F, "releases": R, "clicked": NAME, "video_ready": true|false, "round": N, "aim": true|false}
// F is the button the keyboard focus is on ("" when hidden). R counts the pointer's releases and
// NAME is the button the last one clicked ("" for none), so a script can tell that its click landed
// on the button it aimed at. While a board exists, N is its round and aim says whether it takes a
// new aim now (no volley under way, the game not ending, balls waiting). video_ready says whether a
// rewarded video would play now. A button whose centre moved since the frame before (sliding in,
// pushed aside) carries "moving": true.
// A button (or a text field, listed the same way) counts when it is shown, interactable, reachable
// by the pointer and not covered by another element at its centre (ClickableButtons). The file is
// replaced whole (written aside, then renamed), so a reader never sees half of it.
class ButtonsFile : public engine::Component {
 public:
  std::string path;

  std::string Describe();
  void LateUpdate() override;

 private:
  using Centre = std::array<long, 2>;  // in whole pixels
  void List(engine::Json& list, const engine::Component& control, const engine::UIGraphic& g,
            std::unordered_map<const void*, Centre>& seen);
  std::vector<engine::UIButton*> scratch_, buttons_;
  std::vector<engine::UIInputField*> fields_;
  std::unordered_map<const void*, Centre> lastCentres_;
  std::string written_;
};
