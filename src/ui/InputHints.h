#pragma once
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// A strip under the board that names the keys of play (aim, fire, fast, pause) for a player who
// uses the keyboard, and the same with a gamepad's buttons for one who uses a pad: whichever the
// player pressed last. Shown only during play with nothing over the board; a mouse or touch
// player never sees it.
class InputHints : public engine::Component {
 public:
  engine::SceneObject* keyboardRow = nullptr;
  engine::SceneObject* gamepadRow = nullptr;

  void Update() override;

 private:
  void Show(engine::SceneObject* row);
  engine::SceneObject* shown_ = nullptr;
};
