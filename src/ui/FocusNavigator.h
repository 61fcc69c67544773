#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class UIButton;
class UIImage;
}  // namespace engine

// A visible focus among the buttons a player can reach (ClickableButtons): keys and a gamepad's
// D-pad move it, Enter or A presses the focused button. The focus shows as a pulsing ring drawn
// over the button (a child of it, so it follows the button's tweens and clipping); it hides when
// the pointer is used, and it moves to the new screen's main button by itself when the focused
// one goes away (its panel closed, another opened over it).
class FocusNavigator : public engine::Component {
 public:
  enum class Move { Next, Previous, Up, Down, Left, Right };

  static FocusNavigator* Current();

  // Names of the buttons a screen's focus starts on, in order of preference (the safe answer of a
  // question, the continue of a pause); a screen with none of them starts on its largest button.
  std::vector<std::string> preferred;

  // Shows the focus (on the screen's main button when none is focused yet) or moves it.
  void MoveFocus(Move move);
  // Shows the focus on the main button of what is on screen now (see preferred); false when
  // nothing can be pressed.
  bool FocusDefault();
  // Presses the focused button as a click would (a disabled one explains itself); false when the
  // focus is hidden.
  bool Press();
  void Hide();
  bool visible() const { return focused_ != nullptr; }
  engine::UIButton* focused() const { return focused_; }

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // The ring tells its navigator when it is destroyed with a button (a torn-down screen).
  void RingGone();

 private:
  void MakeRing();
  void Focus(engine::UIButton* button);
  engine::UIButton* Pick(Move move) const;
  void Refresh();  // the buttons on screen now

  engine::UIButton* focused_ = nullptr;
  engine::SceneObject* ring_ = nullptr;
  engine::UIImage* ringImage_ = nullptr;
  std::vector<engine::UIButton*> scratch_, buttons_;
};
