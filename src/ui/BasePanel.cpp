/*
 * Runs a panel's opening, its shared buttons and its leaving. NextPanel, NextScene and
 * NextFunction each store a target and pass through BeginLeave, which plays the out-animation if
 * there is an animator and then lets Act make the switch. isEnd marks the panel as busy from the
 * start of a leave, so further requests are dropped until the panel is enabled, disabled or
 * returned to. UIManager's prePanel and curMainPanel record where the player came from and where
 * he is now.
 */
#include "ui/BasePanel.h"

#include "audio/AudioSystem.h"
#include "data/Res.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UIButton.h"
#include "services/GameCenterManager.h"
#include "ui/LoadingPanel.h"
#include "ui/UIManager.h"

namespace {
// After the out-state's length, a little more so the last frame of the clip is seen.
constexpr float kOutTail = 0.03f;

// Gives null when the child or its button component is missing, so a panel may carry just some of
// the shared buttons.
engine::UIButton* WireButton(engine::SceneObject* row, const char* name, std::function<void()> fn) {
  engine::SceneObject* obj = row->FindChild(name);
  auto* button = obj ? obj->GetComponent<engine::UIButton>() : nullptr;
  if (button) button->AddListener(std::move(fn));
  return button;
}
}  // namespace

void BasePanel::PlayButtonSound() { AudioSystem::PlayOneShotEffect("btn"); }

void BasePanel::Start() { SetUpSharedButtons(); }

void BasePanel::SetUpSharedButtons() {
  // A row assigned beforehand wins over the search by name.
  engine::SceneObject* row = _buttonsContainer ? _buttonsContainer : gameObject().FindChild("ButtonItm");
  if (!row) return;
  _buttonsContainer = row;
  _helpButton = WireButton(row, "HelpButton", [this] { OnHowToPlay(); });
  _rankButton = WireButton(row, "RankButton", [this] { OnRank(); });
  _soundButton = WireButton(row, "SoundButton", [this] { OnSound(); });
  _shareButton = WireButton(row, "ShareButton", [this] { OnShare(); });
}

void BasePanel::OnEnable() {
  isEnd = false;
  PlaySwitchAnim(PANEL_IN);
  StartCoroutine(AfterAnimIn());
}

// The in-animation ends after its state's length (real time: panels also open over a frozen game);
// a panel without one has come in by the next frame.
engine::Routine BasePanel::AfterAnimIn() {
  // The animator takes up the new state later in the frame; reading the length before that would
  // give the previous state's.
  co_await engine::EndOfFrame{};
  co_await engine::WaitForSecondsRealtime{CurrentStateLength()};
  OnAfterAnimIn();
}

void BasePanel::OnDisable() { isEnd = false; }

// A panel that stayed open under an overlay is not enabled again, so its busy flag has to be
// cleared here.
void BasePanel::OnBackPanel() { isEnd = false; }

void BasePanel::PlaySwitchAnim(int value) {
  if (switchAnim) switchAnim->SetInteger(engine::Animator::kAnimState, value);
}

// --- leaving ------------------------------------------------------------------------------------

void BasePanel::NextPanel(engine::SceneObject* next) {
  if (isEnd) return;
  // Null is allowed: the panel then closes and nothing opens in its place.
  nextGO = next;
  if (auto* ui = UIManager::selfInstance) ui->prePanel = this;
  BeginLeave(LeaveKind::Panel);
}

void BasePanel::NextScene(const std::string& scene) {
  if (isEnd) return;
  nextScene = scene;
  BeginLeave(LeaveKind::Scene);
}

void BasePanel::NextFunction(Function fn) {
  if (isEnd) return;
  nextFunction = std::move(fn);
  BeginLeave(LeaveKind::Function);
}

void BasePanel::BeginLeave(LeaveKind kind) {
  // Set before any waiting, so a second tap during the animation cannot start another leave.
  isEnd = true;
  if (!switchAnim) {
    Act(kind);
    return;
  }
  StartCoroutine(LeaveAfterAnimation(kind));
}

float BasePanel::CurrentStateLength() const {
  const float length = switchAnim ? switchAnim->currentStateLength() : 0.f;
  // Written so that a negative length, or NaN, also ends up as 0.
  return length > 0 ? length : 0.f;
}

engine::Routine BasePanel::LeaveAfterAnimation(LeaveKind kind) {
  // Scaled time stands still at timeScale 0, so leaving a frozen game has to wait in real time or
  // it would never finish.
  if (engine().time().timeScale != 1.f) co_await engine::WaitForSecondsRealtime{outBtnWaitTime};
  else co_await engine::WaitForSeconds{outBtnWaitTime};
  PlaySwitchAnim(PANEL_OUT);
  if (engine().time().timeScale != 1.f) {
    // The animator enters the out-state later this frame: what is read now is the state it leaves.
    co_await engine::WaitForSecondsRealtime{CurrentStateLength() + kOutTail};
  } else {
    // By the frame's end the out-state is current, so the length read next is its own.
    co_await engine::EndOfFrame{};
    co_await engine::WaitForSeconds{CurrentStateLength()};
  }
  Act(kind);
}

void BasePanel::Act(LeaveKind kind) {
  switch (kind) {
    case LeaveKind::Panel:
      ActNextPanel();
      break;
    case LeaveKind::Scene:
      LoadingPanel::NextScene(nextScene);
      break;
    case LeaveKind::Function: {
      Function fn = std::move(nextFunction);
      // A move alone need not leave the member empty. Clearing it before the call also keeps a
      // function that fn itself may store. isEnd is still true while fn runs, and Act does not
      // clear it.
      nextFunction = nullptr;
      if (fn) fn();
      break;
    }
  }
}

void BasePanel::ActNextPanel() {
  engine::SceneObject* target = nextGO;
  gameObject().SetActive(false);
  if (!target) return;
  BasePanel* panel = target->GetComponent<BasePanel>();
  if (!panel) panel = target->GetComponentInChildren<BasePanel>(true);
  if (target->activeSelf()) {
    // It stayed open under this overlay: it only stops being busy.
    if (panel) panel->OnBackPanel();
  } else {
    target->SetActive(true);
  }
  // Becomes null when the target holds no BasePanel.
  if (auto* ui = UIManager::selfInstance) ui->curMainPanel = panel;
}

void BasePanel::OnGotIt() {
  if (isEnd) return;
  PlayButtonSound();
  auto* ui = UIManager::selfInstance;
  // The argument is evaluated before NextPanel overwrites prePanel with this panel. Without a
  // previous panel, this one just closes.
  NextPanel(ui && ui->prePanel ? &ui->prePanel->gameObject() : nullptr);
}

// --- shared buttons -----------------------------------------------------------------------------

void BasePanel::OnHowToPlay() {
  if (isEnd) return;
  auto* ui = UIManager::selfInstance;
  if (!ui || !ui->howToPlayPanel) return;  // no help screen in this build: the tap does nothing
  PlayButtonSound();
  // This panel stays active under the help screen and remains busy. When help closes through
  // OnGotIt, prePanel leads back here, and ActNextPanel finds it active and calls OnBackPanel.
  isEnd = true;
  ui->prePanel = this;
  ui->howToPlayPanel->gameObject().SetActive(true);
}

void BasePanel::OnRank() {
  if (auto* center = GameCenterManager::Instance) center->ShowLeaderboard();
}

void BasePanel::OnSound() {
  AudioSystem::SwitchSound(!AudioSystem::isSound);
  ShowSoundFace();
}

// Reads the state from AudioSystem, so it must be called after the switch; either icon may be
// unset.
void BasePanel::ShowSoundFace() {
  if (soundOn) soundOn->SetActive(AudioSystem::isSound);
  if (soundOff) soundOff->SetActive(!AudioSystem::isSound);
}

void BasePanel::OnShare() {
  if (!isEnd) PlayButtonSound();
}
