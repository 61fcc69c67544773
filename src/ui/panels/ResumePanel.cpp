/*
 * Lets the player continue or drop a saved game. Both choices check isEnd, then do their work
 * inside NextFunction: hide this panel first, then call GamePanel's OnResume or OnRestart.
 * GamePanel::ismain is false while the panel is enabled and set back in OnDisable.
 */
#include "ui/panels/ResumePanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/lang/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/Game.h"
#include "lang/MyLangage.h"
#include "lang/TextExtends.h"
#include "ui/KeyBoardListener.h"
#include "ui/UIManager.h"
#include "ui/panels/GamePanel.h"

ResumePanel* ResumePanel::intance = nullptr;

namespace {
engine::UIButton* ButtonAt(engine::SceneObject& root, const char* path) {
  engine::SceneObject* obj = root.Find(path);
  return obj ? obj->GetComponent<engine::UIButton>() : nullptr;
}
}  // namespace

void ResumePanel::Awake() { intance = this; }

void ResumePanel::OnDestroy() {
  // A newer panel may have taken the pointer over in its Awake, and then it is left alone.
  if (intance == this) intance = nullptr;
}

void ResumePanel::Start() {
  SetUpSharedButtons();
  _restartButton = ButtonAt(gameObject(), "allpa/Container/RestartButton");
  _resumeButton = ButtonAt(gameObject(), "allpa/Container/ResumeButton");
  if (_restartButton) _restartButton->AddListener([this] { OnRestart(); });
  if (_resumeButton) _resumeButton->AddListener([this] { OnResume(); });
}

void ResumePanel::OnEnable() {
  GamePanel::ismain = false;
  BasePanel::OnEnable();
  // The title is looked up once and kept, but its text is set on every opening, so a changed
  // language shows.
  if (!_resumeTxt) {
    if (auto* title = gameObject().Find("allpa/Container/Title")) _resumeTxt = title->GetComponent<engine::UIText>();
  }
  if (_resumeTxt) {
    _resumeTxt->SetText(MyLangage::Text("coun_game"));
    TextExtends::ChangeFont(_resumeTxt);
  }
  if (auto* ui = UIManager::selfInstance; ui && ui->kbl && !backHooked_) {
    backHandle_ = ui->kbl->onBackKeyEvent.Add([this] { OnBackKeyEvent(); });
    backHooked_ = true;
  }
}

void ResumePanel::OnDisable() {
  GamePanel::ismain = true;
  BasePanel::OnDisable();
  if (auto* ui = UIManager::selfInstance; ui && ui->kbl && backHooked_) ui->kbl->onBackKeyEvent.Remove(backHandle_);
  backHooked_ = false;
}

// Back takes the restart path and so gives up the saved game, unlike on the pause panel, where it
// resumes.
void ResumePanel::OnBackKeyEvent() { OnRestart(); }

void ResumePanel::OnResume() {
  if (isEnd) return;
  PlayButtonSound();
  NextFunction([this] {
    engine::Log().debug("--------------> RESUME GAME");
    // Set before GamePanel::OnResume, so the flag is already in place when the game runs on.
    Game::iszidongfaqiu = true;
    gameObject().SetActive(false);
    if (GamePanel* main = GamePanel::intance) {
      main->HideGuidePanel();
      main->OnResume(false);
    }
  });
}

void ResumePanel::OnRestart() {
  if (isEnd) return;
  PlayButtonSound();
  NextFunction([this] {
    gameObject().SetActive(false);
    if (GamePanel* main = GamePanel::intance) main->OnRestart();
  });
}

void ResumePanel::OnSetting() {
  auto* ui = UIManager::selfInstance;
  // Tested before the click sound, so a tap that leads nowhere stays silent.
  if (isEnd || !ui || !ui->settingPanel) return;
  PlayButtonSound();
  NextPanel(&ui->settingPanel->gameObject());
}
