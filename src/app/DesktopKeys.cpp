#include "app/DesktopKeys.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/PadKeys.h"
#include "game/AimSteer.h"
#include "game/GameSingle.h"
#include "ui/FocusNavigator.h"
#include "ui/KeyBoardListener.h"
#include "ui/panels/GamePanel.h"

namespace {

using engine::Input;
namespace Pad = engine::PadKey;

SDL_Scancode Key(int code) { return static_cast<SDL_Scancode>(code); }

bool AnyDown(const Input& in, std::initializer_list<int> keys) {
  for (int k : keys)
    if (in.GetKeyDown(Key(k))) return true;
  return false;
}

bool AnyHeld(const Input& in, std::initializer_list<int> keys) {
  for (int k : keys)
    if (in.GetKey(Key(k))) return true;
  return false;
}

// Down, or the keyboard's own repeat while held (pad keys have no repeat).
bool AnyStep(const Input& in, std::initializer_list<int> keys) {
  for (int k : keys)
    if (in.GetKeyDownOrRepeat(Key(k)) || in.GetKeyDown(Key(k))) return true;
  return false;
}

bool AltHeld(const Input& in) { return in.GetKey(SDL_SCANCODE_LALT) || in.GetKey(SDL_SCANCODE_RALT); }
bool ShiftHeld(const Input& in) { return in.GetKey(SDL_SCANCODE_LSHIFT) || in.GetKey(SDL_SCANCODE_RSHIFT); }

// Enter without Alt (Alt+Enter is the window's fullscreen key).
bool EnterDown(const Input& in) {
  return !AltHeld(in) && AnyDown(in, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER});
}

bool KeysOrPad(Input::Device d) { return d == Input::Device::Keyboard || d == Input::Device::Gamepad; }

}  // namespace

void DesktopKeys::Awake() {
  focus_ = gameObject().AddComponent<FocusNavigator>();
  // Where a screen's focus starts: continue a pause, the safe answer of a question (stay, go
  // on playing), the revive offer, play again; any other screen starts on its largest button.
  focus_->preferred = {"ResumeButton", "CancelButton", "ContinueButton", "ReviveButton", "RestartButton", "OKButton"};
}

void DesktopKeys::Update() {
  Input* input = Input::Current();
  GamePanel* main = GamePanel::intance;
  if (!input || !main || !focus_) return;
  if (input->textInputActive()) return;  // a text field has the keys
  // Ctrl, Alt or the system key make shortcuts (Ctrl+Shift+T, Alt+Enter), never game keys.
  if (input->ctrlHeld() || AltHeld(*input)) return;
  if (input->lastDevice() == Input::Device::Pointer && focus_->visible()) focus_->Hide();
  const ClickableButtons::Top top = ClickableButtons::TopPanel(engine());
  FollowTopPanel(top);
  if (top.name == main->gameObject().name()) OnBoard(*main, GameSingle::Main());
  else OnPanel(top);
}

void DesktopKeys::FollowTopPanel(const ClickableButtons::Top& top) {
  if (top.name != topName_) {
    topName_ = top.name;
    const bool board = top.layer == "play";
    // Back to play: the aim has the keys again. Any other screen, opened by a keyboard or pad
    // player, shows where the focus is from the start.
    if (board) focus_->Hide();
    wantFocus_ = !board && KeysOrPad(Input::Current()->lastDevice());
  }
  if (wantFocus_ && focus_->FocusDefault()) wantFocus_ = false;
}

bool DesktopKeys::Navigate() {
  const Input& in = *Input::Current();
  using Move = FocusNavigator::Move;
  if (in.GetKeyDownOrRepeat(SDL_SCANCODE_TAB)) {
    focus_->MoveFocus(ShiftHeld(in) ? Move::Previous : Move::Next);
    return true;
  }
  struct Step {
    std::initializer_list<int> keys;
    Move move;
  };
  const Step steps[] = {
      {{SDL_SCANCODE_UP, Pad::kDpadUp, Pad::kStickUp}, Move::Up},
      {{SDL_SCANCODE_DOWN, Pad::kDpadDown, Pad::kStickDown}, Move::Down},
      {{SDL_SCANCODE_LEFT, Pad::kDpadLeft, Pad::kStickLeft}, Move::Left},
      {{SDL_SCANCODE_RIGHT, Pad::kDpadRight, Pad::kStickRight}, Move::Right},
  };
  for (const Step& s : steps) {
    if (AnyStep(in, s.keys)) {
      focus_->MoveFocus(s.move);
      return true;
    }
  }
  return false;
}

void DesktopKeys::OnPanel(const ClickableButtons::Top& top) {
  const Input& in = *Input::Current();
  if (Navigate()) return;
  if (EnterDown(in) || AnyDown(in, {SDL_SCANCODE_SPACE, Pad::kA})) {
    if (!focus_->Press()) focus_->FocusDefault();  // the first press shows where the focus is
    return;
  }
  // P and Start close the pause panel as they opened it.
  if (top.name == "PausePanel" && AnyDown(in, {SDL_SCANCODE_P, Pad::kStart}))
    if (auto* keys = KeyBoardListener::Find()) keys->RaiseBack();
}

void DesktopKeys::OnBoard(GamePanel& main, GameSingle* game) {
  const Input& in = *Input::Current();
  // The board's buttons: Tab (the D-pad's up and down) shows the focus; while it shows, the arrows
  // and the D-pad move it and Enter or A presses.
  if (in.GetKeyDownOrRepeat(SDL_SCANCODE_TAB) || (!focus_->visible() && AnyDown(in, {Pad::kDpadUp, Pad::kDpadDown}))) {
    Navigate();
    return;
  }
  if (focus_->visible()) {
    if (Navigate()) return;
    if (EnterDown(in) || AnyDown(in, {Pad::kA})) {
      focus_->Press();
      return;
    }
  }
  if (!game) return;
  if (AnyDown(in, {SDL_SCANCODE_P, Pad::kStart})) {
    main.OnPause();
    return;
  }
  if (AnyDown(in, {SDL_SCANCODE_F, Pad::kRightTrigger})) ToggleFast(main, *game);
  const bool fire = EnterDown(in) || AnyDown(in, {SDL_SCANCODE_SPACE, Pad::kA});
  if (fire) {
    focus_->Hide();
    // Space while the balls fly pauses, as P does.
    if (!AimSteer::Fire(*game) && in.GetKeyDown(SDL_SCANCODE_SPACE)) main.OnPause();
    return;
  }
  Sweep(*game);
}

void DesktopKeys::Sweep(GameSingle& game) {
  const Input& in = *Input::Current();
  const float dt = engine().time().unscaledDeltaTime();
  float turn = 0;
  const bool farLeft = in.GetKey(Key(Pad::kStickLeftFar)), farRight = in.GetKey(Key(Pad::kStickRightFar));
  if (farLeft || AnyHeld(in, {SDL_SCANCODE_LEFT, SDL_SCANCODE_A, Pad::kStickLeft}))
    turn -= (farLeft ? kFarSweepSpeed : kSweepSpeed) * dt;
  if (farRight || AnyHeld(in, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D, Pad::kStickRight}))
    turn += (farRight ? kFarSweepSpeed : kSweepSpeed) * dt;
  // Fine-tuning: Up raises the aim (flatter, away from straight down), Down lowers it and stops at
  // straight down; the D-pad's left and right turn it slowly that way.
  const float angle = AimSteer::CurrentAngle(game);
  const float side = angle < 270.f ? -1.f : angle > 270.f ? 1.f : 0.f;
  const float fine = kFineSpeed * dt;
  if (in.GetKey(SDL_SCANCODE_UP)) turn += side * fine;
  if (in.GetKey(SDL_SCANCODE_DOWN)) turn -= side * std::min(fine, std::fabs(angle - 270.f));
  if (in.GetKey(Key(Pad::kDpadLeft))) turn -= fine;
  if (in.GetKey(Key(Pad::kDpadRight))) turn += fine;
  if (turn == 0) return;
  focus_->Hide();
  AimSteer::Turn(game, turn);
}

void DesktopKeys::ToggleFast(GamePanel& main, GameSingle& game) {
  if (game.isFast) main.OnStopFast();
  else if (main.fastGo && main.fastGo->activeSelf()) main.OnFast();
}
