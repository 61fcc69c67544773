/*
 * Shows and flips the sound and music switches, changes the language, and leads to rating and
 * outside links. Awake finds the objects and loads the links, Start attaches the switch listeners,
 * and OnEnable refreshes texts, switch marks and link buttons on every opening. Closing hands over
 * to UIManager::prePanel, or to GamePanel when none is set. GamePanel::ismain is held false while
 * the panel is enabled.
 */
#include "ui/panels/SettingPanel.h"

#include "audio/AudioManager.h"
#include "audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "lang/MyLangage.h"
#include "storage/GameUser.h"
#include "ui/KeyBoardListener.h"
#include "ui/UIManager.h"
#include "ui/panels/GamePanel.h"
#include "ui/panels/PanelText.h"

SettingPanel* SettingPanel::intance = nullptr;

using PanelText::ButtonAt;
using PanelText::SetShown;
using PanelText::TextAt;

void SettingPanel::Awake() {
  intance = this;
  engine::SceneObject& root = gameObject();
  // Only references that are still null are looked up, so texts assigned earlier are kept.
  if (!soundtxt) soundtxt = TextAt(root, "allpa/SoundButton/Text");
  if (!musictxt) musictxt = TextAt(root, "allpa/MusicButton/Text");
  if (!languagetxt) languagetxt = TextAt(root, "allpa/LanguageButton/Text");
  if (!settingtxt) settingtxt = TextAt(root, "allpa/DescTxt");
  // Looked up before the first frame, so a tap in the frame the panel opens finds them.
  _soundButton = ButtonAt(root, "allpa/SoundButton");
  _musicButton = ButtonAt(root, "allpa/MusicButton");
  _soundOffGo = root.Find("allpa/SoundButton/Off");
  _musicOffGo = root.Find("allpa/MusicButton/Off");
  links = OutsideLinks::LoadFromAssets();
}

void SettingPanel::OnDestroy() {
  if (intance == this) intance = nullptr;
}

void SettingPanel::Start() {
  BasePanel::Start();
  if (_soundButton) {
    // The switch must have a single listener, since two flips in one tap would leave it unchanged.
    _soundButton->RemoveAllListeners();
    _soundButton->AddListener([this] { OnSound(); });
  }
  if (_musicButton) {
    _musicButton->RemoveAllListeners();
    _musicButton->AddListener([this] { OnMusic(); });
  }
  InitMusic();
  InitSound();
}

void SettingPanel::OnEnable() {
  GamePanel::ismain = false;
  FillTexts();
  // Read again on each opening because the pause panel changes the same setting through an isMusic
  // of its own. It has to come before InitMusic, which draws from this member.
  isMusic = AudioManager::GetMusicStatus();
  InitMusic();
  InitSound();
  ShowLinkButtons();
  BasePanel::OnEnable();
  if (auto* kbl = KeyBoardListener::Find(); kbl && !backHooked_) {
    backHandle_ = kbl->onBackKeyEvent.Add([this] { OnBackKeyEvent(); });
    backHooked_ = true;
  }
  show_Set();
}

void SettingPanel::OnDisable() {
  GamePanel::ismain = true;
  BasePanel::OnDisable();
  if (auto* kbl = KeyBoardListener::Find(); kbl && backHooked_) kbl->onBackKeyEvent.Remove(backHandle_);
  backHooked_ = false;
}

void SettingPanel::FillTexts() {
  PanelText::SetKey(soundtxt, "Language_03");
  PanelText::SetKey(musictxt, "Language_04");
  PanelText::SetKey(languagetxt, "Language_05");
  PanelText::SetKey(settingtxt, "Language_07");
}

void SettingPanel::show_Set() {
  // The animation is found at the first opening and reused; Restart plays the entrance from its
  // beginning each time.
  if (!tipaim) {
    if (auto* allpa = gameObject().Find("allpa")) tipaim = allpa->GetComponent<engine::TweenAnimation>();
  }
  if (tipaim) tipaim->Restart("set_show");
}

// The objects are "off" marks, hence the negation: with sound on the mark is hidden.
void SettingPanel::InitSound() { SetShown(_soundOffGo, !AudioSystem::isSound); }
// Relies on isMusic being current and does not ask AudioManager, unlike the pause panel's
// InitMusic.
void SettingPanel::InitMusic() { SetShown(_musicOffGo, !isMusic); }

void SettingPanel::OnSound() {
  AudioSystem::SwitchSound(!AudioSystem::isSound);  // stores and flushes
  InitSound();
}

void SettingPanel::OnMusic() {
  isMusic = !isMusic;
  AudioManager::SwitchMusic(isMusic);
  InitMusic();
}

void SettingPanel::languageChange() {
  if (isEnd) return;
  PlayButtonSound();
  // The language changes before FillTexts, which would otherwise put the old wording back.
  MyLangage::getIntance()->changeLanguage();
  FillTexts();
}

void SettingPanel::OnClose() {
  if (isEnd) return;
  PlayButtonSound();
  auto* ui = UIManager::selfInstance;
  // prePanel wins when set, so opening the settings from the game-over panel can lead back there;
  // if neither panel exists, this one stays open.
  BasePanel* back = ui && ui->prePanel ? ui->prePanel : GamePanel::intance;
  if (back) NextPanel(&back->gameObject());
}

void SettingPanel::OnBackKeyEvent() { OnClose(); }

void SettingPanel::OnBackPanel() {
  OnClose();
  BasePanel::OnBackPanel();
}

void SettingPanel::OnRate() {
  if (isEnd) return;
  PlayButtonSound();
  // Recorded and saved on the tap itself, whatever number of stars is picked later and even if
  // there is no ratePanel.
  GameUser::Instance().alreadyRate = true;
  GameUser::Save();
  if (auto* ui = UIManager::selfInstance; ui && ui->ratePanel) ui->ratePanel->gameObject().SetActive(true);
}

void SettingPanel::ShowLinkButtons() {
  // The button references may be null, so the null is passed on instead of being dereferenced
  // here.
  SetShown(_fbButton ? &_fbButton->gameObject() : nullptr, !links.facebook.empty());
  SetShown(_twitterButton ? &_twitterButton->gameObject() : nullptr, !links.twitter.empty());
  SetShown(_moreButton ? &_moreButton->gameObject() : nullptr, !links.moregame.empty());
}

// Shared by the three link handlers, so they all ignore taps while isEnd is set.
void SettingPanel::OpenLink(const std::string& url) {
  if (isEnd) return;
  PlayButtonSound();
  OutsideLinks::Open(url);
}

void SettingPanel::OnFbLike() { OpenLink(links.facebook); }
void SettingPanel::OnTwitter() { OpenLink(links.twitter); }
void SettingPanel::OnMoreGame() { OpenLink(links.moregame); }
