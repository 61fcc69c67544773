#include "ui/panels/ExitPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TweenAnimation.h"
#include "ui/KeyBoardListener.h"
#include "ui/UIManager.h"
#include "ui/panels/GamePanel.h"
#include "ui/panels/PanelText.h"

void ExitPanel::Awake() {
  if (!exitTxt) exitTxt = PanelText::TextAt(gameObject(), "allpa/Text");
}

void ExitPanel::OnEnable() {
  BasePanel::OnEnable();
  PanelText::SetKey(exitTxt, "can_exit");
  GamePanel::ismain = false;
  if (auto* kbl = KeyBoardListener::Find(); kbl && !backHooked_) {
    // Added while the back key that opened the panel is still being delivered: it first hears the
    // next press, so the opening press does not close it again.
    backHandle_ = kbl->onBackKeyEvent.Add([this] { CanelBtn(); });
    backHooked_ = true;
  }
  if (exitaim) exitaim->Restart("exit_show");
}

void ExitPanel::OnDisable() {
  BasePanel::OnDisable();
  GamePanel::ismain = true;
  if (auto* kbl = KeyBoardListener::Find(); kbl && backHooked_) kbl->onBackKeyEvent.Remove(backHandle_);
  backHooked_ = false;
}

void ExitPanel::ExitBtn() {
  if (isEnd) return;
  isEnd = true;
  PlayButtonSound();
  if (quitApplication) {
    quitApplication();
    return;
  }
  if (auto* platform = engine().Get<engine::Platform>()) platform->Quit();
}

void ExitPanel::CanelBtn() {
  if (isEnd) return;
  PlayButtonSound();
  gameObject().SetActive(false);
  if (auto* main = GamePanel::intance) main->OnBackPanel();
}
