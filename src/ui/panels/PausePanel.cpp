/*
 * Runs the pause panel from opening to its two ways out, resume and restart. Start finds and wires
 * the buttons, and OnEnable refreshes the switch faces, back key and texts. A resume only arms a
 * short countdown, which Update runs down before it hides the panel and hands control to
 * GamePanel; a restart goes there directly or by way of tipPanel. The static istips ties
 * showTipPanel, OnEnable and OnDisable together, so that stepping aside for the confirmation does
 * not count as a close and a fresh opening.
 */
#include "ui/panels/PausePanel.h"

#include "audio/AudioManager.h"
#include "audio/AudioSystem.h"
#include "data/Talkdate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/GameSingle.h"
#include "lang/MyLangage.h"
#include "lang/TextExtends.h"
#include "storage/GameUser.h"
#include "storage/InitScript.h"
#include "ui/KeyBoardListener.h"
#include "ui/UIManager.h"
#include "ui/panels/GamePanel.h"

PausePanel* PausePanel::intance = nullptr;
bool PausePanel::isMusic = true;
bool PausePanel::istips = false;

namespace {
constexpr float kCloseDelay = 0.1f;
constexpr float kTallShift = 50.f;

engine::UIButton* ButtonAt(engine::SceneObject& root, const char* path) {
  engine::SceneObject* obj = root.Find(path);
  return obj ? obj->GetComponent<engine::UIButton>() : nullptr;
}
void ShowFace(engine::SceneObject* on, engine::SceneObject* off, bool state) {
  if (on) on->SetActive(state);
  if (off) off->SetActive(!state);
}
std::string Text(std::string_view key) { return MyLangage::Text(key); }
}  // namespace

void PausePanel::Awake() {
  intance = this;
  istips = false;  // a new panel has no restart confirmation open over it, whatever the last one had
}

void PausePanel::OnDestroy() {
  // A newer panel may have put itself here in its own Awake, so only the current holder clears the
  // pointer.
  if (intance == this) intance = nullptr;
}

void PausePanel::Start() {
  SetUpSharedButtons();
  engine::SceneObject& root = gameObject();
  _restartButton = ButtonAt(root, "allpa/Item/MenuButton");
  _resumeButton = ButtonAt(root, "allpa/ResumeButton");
  _pauseSoundButton = ButtonAt(root, "allpa/Item/SoundButton");
  _musicButton = ButtonAt(root, "allpa/Item/MusicButton");
  if (_restartButton) _restartButton->AddListener([this] { showTipPanel(); });
  if (_resumeButton) _resumeButton->AddListener([this] { OnResume(); });
  if (_pauseSoundButton) {
    // Whatever was wired before is dropped: a second toggle on the same tap would switch the sound
    // straight back. The music button below gets the same treatment.
    _pauseSoundButton->RemoveAllListeners();
    _pauseSoundButton->AddListener([this] { OnSound(); });
  }
  if (_musicButton) {
    _musicButton->RemoveAllListeners();
    _musicButton->AddListener([this] { OnMusic(); });
  }
  if (auto* rank = root.Find("allpa/Item/RankBtn")) {
    if (auto* b = rank->GetComponent<engine::UIButton>()) b->AddListener([this] { OnRank(); });
    rank->SetActive(false);
  }
  InitMusic();
  if (UIManager::isIphoneX) {
    if (auto* item = root.Find("allpa/Item"); item && item->GetComponent<engine::RectTransform>()) {
      auto* rt = item->GetComponent<engine::RectTransform>();
      const engine::Vec2 at = rt->anchoredPosition();
      // The shift is relative to the present position, so it must run once: y 0 becomes -50, and a
      // second pass would make it -100.
      rt->SetAnchoredPosition({at.x, at.y - kTallShift});
    }
  }
}

void PausePanel::OnEnable() {
  InitSound();
  InitMusic();
  // backHooked_ prevents a second Add, which would overwrite backHandle_ and leave the first
  // listener impossible to remove.
  if (auto* ui = UIManager::selfInstance; ui && ui->kbl && !backHooked_) {
    backHandle_ = ui->kbl->onBackKeyEvent.Add([this] { OnBackKeyEvent(); });
    backHooked_ = true;
  }
  changeLanguage();
  if (istips) return;  // back from the restart confirmation: no entrance again
  BasePanel::OnEnable();
  GamePanel* main = GamePanel::intance;
  GameUser& user = GameUser::Instance();
  // The record only ever rises here: 1200 over a best of 1000 is stored and saved, while an equal
  // or lower score writes nothing.
  if (InitScript::isLoginGameCenter && main && main->targetScore > user.bestRecord) {
    user.bestRecord = main->targetScore;
    GameUser::Save();
  }
}

void PausePanel::OnDisable() {
  if (auto* ui = UIManager::selfInstance; ui && ui->kbl && backHooked_) ui->kbl->onBackKeyEvent.Remove(backHandle_);
  backHooked_ = false;
  // Mirrors the early return in OnEnable, so the base class sees neither half of the trip to the
  // confirmation.
  if (!istips) BasePanel::OnDisable();
}

void PausePanel::show_Pau() {
  if (tipaim && tipaim->HasClip("pause_show")) tipaim->Restart("pause_show");
}

void PausePanel::OnBackKeyEvent() { OnResume(); }

void PausePanel::OnResume() {
  engine::Log().debug("=======> resume <======= busy {}", isEnd);
  if (isEnd) return;
  PlayButtonSound();
  NextFunction([this] {
    // Closing is left to Update; this only arms it.
    hideDelayTime = kCloseDelay;
    hideStatus = true;
  });
}

void PausePanel::Update() {
  if (!hideStatus) return;
  // Unscaled time, because the game is frozen at time scale 0 and scaled time would never run the
  // delay down. At 0.016 s a frame, 0.1 s runs out on the seventh frame.
  hideDelayTime -= engine().time().unscaledDeltaTime();
  if (hideDelayTime > 0) return;
  hideDelayTime = kCloseDelay;
  // Cleared before the panel goes off, or the next opening would start closing by itself.
  hideStatus = false;
  gameObject().SetActive(false);
  if (GamePanel::intance) GamePanel::intance->OnResume(false);
}

void PausePanel::showTipPanel() {
  if (isEnd) return;
  if (!tipPanel) {
    // Nothing to confirm with: the tap restarts.
    OnRestart();
    return;
  }
  // Set before the panel is switched off, since OnDisable reads it.
  istips = true;
  gameObject().SetActive(false);
  tipPanel->gameObject().SetActive(true);
}

void PausePanel::OnRestart() {
  if (isEnd) return;
  GameSingle* game = GameSingle::Main();
  // Without a GameSingle the second event name is sent, the same as for a new game.
  Talkdate::getIntance().customEvent(game && !game->isNewGame ? "fuhuohouchongxinkaiju" : "fuhuoqianchongxinkaiju");
  PlayButtonSound();
  NextFunction([this] {
    gameObject().SetActive(false);
    if (GamePanel::intance) GamePanel::intance->OnRestart();
  });
}

void PausePanel::InitMusic() {
  // Read back from the manager, so after OnMusic the face shows the state the manager reports, not
  // the one asked for.
  isMusic = AudioManager::GetMusicStatus();
  ShowFace(musicon, musicoff, isMusic);
}

void PausePanel::InitSound() { ShowFace(soundon, soundoff, AudioSystem::isSound); }

void PausePanel::OnSound() {
  AudioSystem::SwitchSound(!AudioSystem::isSound);
  InitSound();
}

void PausePanel::OnMusic() {
  isMusic = !isMusic;
  AudioManager::SwitchMusic(isMusic);
  InitMusic();
}

void PausePanel::OnSetting() {
  auto* ui = UIManager::selfInstance;
  if (isEnd || !ui || !ui->settingPanel) return;
  PlayButtonSound();
  NextPanel(&ui->settingPanel->gameObject());
}

void PausePanel::OnShare() {
  if (!isEnd) PlayButtonSound();
}

void PausePanel::changeLanguage() {
  if (pauseTxt) {
    pauseTxt->SetText(Text("pause"));
    TextExtends::ChangeFont(pauseTxt);
  }
  if (auto* label = gameObject().Find("allpa/ResumeButton/Text")) {
    if (auto* t = label->GetComponent<engine::UIText>()) {
      t->SetText(Text("pause_tip"));
      TextExtends::ChangeFont(t);
    }
  }
}

void PausePanel::languageChange() {
  if (auto* manager = MyLangage::getIntance()) manager->changeLanguage();
  changeLanguage();
}
