#pragma once
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/util/Json.h"

namespace engine {
class UIButton;
class UIInputField;
}

// For scripts that drive the real window: whenever what it describes changes, writes the panel on
// top and every visible, clickable button with its rectangle in window pixels, as
//   {"panel": NAME, "layer": "home"|"play"|"", "width": W, "height": H,
//    "buttons": [{"name": N, "x": X, "y": Y, "w": W, "h": H}, ...],
//    "focus": NAME of the button the keyboard focus is on ("" when hidden),
//    "aim": whether the launcher takes an aim now,
//    "releases": R, "clicked": NAME, "video_ready": true|false, "round": N}
// A button counts when it is shown, interactable, reachable by the pointer and not covered by
// another element at its centre (ClickableButtons); text fields are listed the same way. One whose
// centre moved since the frame before (sliding in, pushed aside) carries "moving": true.
// R counts the pointer's releases and "clicked" names the button the last one clicked ("" for
// none), so a script can tell that its click landed on the button it aimed at. video_ready says
// whether a rewarded video would play now; round is the board's round while a board exists.
// The file is replaced whole (written aside, then renamed), so a reader never sees half of it.
class ButtonsFile : public engine::Component {
 public:
  std::string path;

  // The JSON text for the current frame.
  std::string Describe();
  void LateUpdate() override;

 private:
  using Centre = std::array<long, 2>;  // in whole pixels
  struct Rect {
    float x0, y0, x1, y1;
  };
  void List(engine::Json& list, const engine::Component& control, const Rect& r,
            std::unordered_map<const void*, Centre>& seen);
  void ListFields(engine::Json& list, std::unordered_map<const void*, Centre>& seen);

  std::vector<engine::UIButton*> scratch_, buttons_;
  std::vector<engine::UIInputField*> fields_;
  std::unordered_map<const void*, Centre> lastCentres_;
  std::string written_;
};
