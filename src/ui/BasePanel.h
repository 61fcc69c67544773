#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Animator;
class UIButton;
}  // namespace engine

// Base of every screen. A panel is a subtree of the canvas shown and hidden by activation. It
// leaves through NextPanel, NextScene or NextFunction: 0.16 s after the tap, its out-animation
// plays, then the action runs. Waits are in real time whenever the time scale is not exactly 1, so
// a panel leaves the same way while the game is paused (0) or fast-forwarded (5). The busy flag
// isEnd makes a leaving panel ignore further taps, so a double tap leaves once.
class BasePanel : public engine::Component {
 public:
  using Function = std::function<void()>;

  static constexpr int PANEL_OUT = 1;
  static constexpr int PANEL_IN = 0;
  static constexpr float outBtnWaitTime = 0.16f;
  // Clip ids the scenes give the switch animation's in and out states.
  static constexpr const char* kInClip = "panel_in";
  static constexpr const char* kOutClip = "panel_out";

  bool isEnd = false;
  // Optional switch animation, driven by its integer "AnimState" (PANEL_IN, PANEL_OUT).
  engine::Animator* switchAnim = nullptr;
  engine::SceneObject* nextGO = nullptr;
  std::string nextScene;
  Function nextFunction;

  engine::UIButton* _rankButton = nullptr;
  engine::UIButton* _shareButton = nullptr;
  engine::UIButton* _helpButton = nullptr;
  engine::UIButton* _soundButton = nullptr;
  engine::SceneObject* _buttonsContainer = nullptr;  // null: the child named "ButtonItm"
  engine::SceneObject* soundOn = nullptr;
  engine::SceneObject* soundOff = nullptr;

  void NextPanel(engine::SceneObject* next);
  void NextScene(const std::string& scene);
  void NextFunction(Function fn);
  // The back button of an overlay: back to the panel it was opened from.
  void OnGotIt();
  // Sets the switch animation's "AnimState" (PANEL_IN or PANEL_OUT); nothing without one.
  void PlaySwitchAnim(int value);

  // Called on an active panel another panel switches to; clears the busy flag.
  virtual void OnBackPanel();
  // The in-animation is over.
  virtual void OnAfterAnimIn() {}

  // Shared buttons of the button row.
  void OnHowToPlay();
  void OnRank();
  void OnSound();
  void OnShare();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Finds and wires the shared buttons of the row; panels that override Start call it.
  void SetUpSharedButtons();
  void ShowSoundFace();
  static void PlayButtonSound();

 private:
  enum class LeaveKind { Panel, Scene, Function };
  void BeginLeave(LeaveKind kind);
  engine::Routine LeaveAfterAnimation(LeaveKind kind);
  engine::Routine AfterAnimIn();
  float CurrentStateLength() const;
  void Act(LeaveKind kind);
  void ActNextPanel();
};
