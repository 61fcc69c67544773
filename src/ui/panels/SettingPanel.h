#pragma once
#include "ui/BasePanel.h"
#include "ui/panels/OutsideLinks.h"

namespace engine {
class SceneObject;
class TweenAnimation;
class UIButton;
class UIText;
}  // namespace engine

// Over the main panel (or the game-over panel): the sound and music switches, the language button,
// rate, and three outside links, each shown only when an address is configured for it.
class SettingPanel : public BasePanel {
 public:
  static SettingPanel* intance;

  engine::UIText* soundtxt = nullptr;
  engine::UIText* musictxt = nullptr;
  engine::UIText* languagetxt = nullptr;
  engine::UIText* settingtxt = nullptr;
  engine::UIButton* _musicButton = nullptr;
  engine::SceneObject* _soundOffGo = nullptr;
  engine::SceneObject* _musicOffGo = nullptr;
  engine::UIButton* _fbButton = nullptr;
  engine::UIButton* _twitterButton = nullptr;
  engine::UIButton* _moreButton = nullptr;
  bool isMusic = true;
  engine::TweenAnimation* tipaim = nullptr;
  OutsideLinks links;

  void show_Set();
  void InitSound();
  void InitMusic();
  void OnSound();
  void OnMusic();
  void languageChange();
  void OnRate();
  void OnFbLike();
  void OnTwitter();
  void OnMoreGame();
  void OnClose();
  void OnBackKeyEvent();
  void OnBackPanel() override;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void FillTexts();
  void ShowLinkButtons();
  void OpenLink(const std::string& url);
  uint64_t backHandle_ = 0;
  bool backHooked_ = false;
};
