#pragma once
#include "engine/core/Component.h"
#include "ui/ClickableButtons.h"

class FocusNavigator;
class GamePanel;
class GameSingle;

// The desktop's keys and a gamepad, read once a frame from the input (so a replay of the keys
// plays the same).
// On the board (the main panel with nothing over it): Left/Right or A/D and the left stick sweep
// the aim, Up/Down fine-tune it (Up flattens, Down steepens), Space or Enter fires (A on a pad),
// Space pauses while the balls fly, P (Start) pauses, F (right trigger) toggles fast mode, and
// Tab (the D-pad's up and down) shows a focus on the board's buttons.
// On any other screen: Tab, Shift+Tab, the arrows, the D-pad and the stick move the focus, Enter,
// Space or A press the focused button. Escape (B) is the back key everywhere (KeyBoardListener).
class DesktopKeys : public engine::Component {
 public:
  // Degrees per second of the aim's sweep: keys and a stick pushed part way, a stick pushed far,
  // and the fine-tuning.
  static constexpr float kSweepSpeed = 80.f;
  static constexpr float kFarSweepSpeed = 200.f;
  static constexpr float kFineSpeed = 12.f;

  void Awake() override;
  void Update() override;

 private:
  void OnBoard(GamePanel& main, GameSingle* game);
  void OnPanel(const ClickableButtons::Top& top);
  bool Navigate();  // the focus keys of a panel; true when one was used
  void Sweep(GameSingle& game);
  void ToggleFast(GamePanel& main, GameSingle& game);
  void FollowTopPanel(const ClickableButtons::Top& top);

  FocusNavigator* focus_ = nullptr;
  std::string topName_;
  bool wantFocus_ = false;  // a keyboard player opened a screen: focus its main button once it shows
};
