#pragma once
#include "ui/BasePanel.h"

namespace engine {
class SceneObject;
class TweenAnimation;
class UIButton;
class UIText;
}  // namespace engine

// Over the frozen game (time scale 0, status STOP): continue, restart (through the confirmation
// panel when there is one), and the sound and music switches.
class PausePanel : public BasePanel {
 public:
  static PausePanel* intance;
  static bool isMusic;  // the music switch as last read back from the audio manager
  static bool istips;   // the restart confirmation is open in the panel's place

  bool hideStatus = false;
  float hideDelayTime = 0.1f;
  // Faces of the switches: one object shown per state.
  engine::SceneObject* soundon = nullptr;
  engine::SceneObject* soundoff = nullptr;
  engine::SceneObject* musicon = nullptr;
  engine::SceneObject* musicoff = nullptr;
  // The restart confirmation; without one a restart needs no confirming.
  BasePanel* tipPanel = nullptr;
  engine::TweenAnimation* tipaim = nullptr;  // on "allpa": the entrance "pause_show"
  engine::UIButton* _restartButton = nullptr;
  engine::UIButton* _resumeButton = nullptr;
  engine::UIButton* _pauseSoundButton = nullptr;
  engine::UIButton* _musicButton = nullptr;
  engine::UIText* pauseTxt = nullptr;

  void show_Pau();
  void OnResume();
  void OnRestart();
  void showTipPanel();
  void OnSound();
  void OnMusic();
  void OnSetting();
  void OnShare();
  void InitMusic();
  void InitSound();
  void changeLanguage();
  void languageChange();
  void OnBackKeyEvent();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  uint64_t backHandle_ = 0;
  bool backHooked_ = false;
};
