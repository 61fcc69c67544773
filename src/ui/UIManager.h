#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Canvas;
class Font;
class Platform;
class SceneObject;
class TweenAnimation;
class UIButton;
class UIHitTester;
class UIImage;
}  // namespace engine

class BasePanel;
class GamePanel;
class PausePanel;
class ResumePanel;
class KeyBoardListener;

// The UI root. Runs the game's one-time start-up, fits the design canvas to the screen, holds every
// panel and the navigation history, switches the pointer hit test off while the player aims,
// plays the full-screen mask transitions, re-seeds the shared random generator every second, and
// reacts to the application's focus, pause and quit: each stores a running game and flushes the
// settings, so whatever the system does to the process afterwards loses nothing.
class UIManager : public engine::Component {
 public:
  static UIManager* selfInstance;
  // The screen is at least twice as tall as wide (design height 1440 or more): panels move some
  // bars down.
  static bool isIphoneX;
  static int screenWight;  // design width, always 720
  static int screenHight;  // screen height scaled to a 720-unit width

  // Seeds the shared random generator; -1 asks for a fresh seed.
  static void UpdateRandomState(int seed);
  // Fits to a screen of that pixel size: design height, tall flag, and which side the canvas
  // matches (the height below 1280 units, else the width).
  static void InitCanvas(int widthPixels, int heightPixels);
  static bool matchesHeight() { return screenHight < 1280; }
  // Enables a button and tints what is under it white, or disables it and tints it grey.
  static void ButtonVisible(engine::UIButton* btn, bool visible);

  // Every panel of the game, set by the scene builder; null for a panel this build has none of.
  engine::Canvas* canvas = nullptr;
  GamePanel* gamePanel = nullptr;
  PausePanel* pausePanel = nullptr;
  ResumePanel* resumePanel = nullptr;
  BasePanel* settingPanel = nullptr;
  BasePanel* howToPlayPanel = nullptr;
  BasePanel* shopPanel = nullptr;
  BasePanel* sharePanel = nullptr;
  BasePanel* passPanel = nullptr;
  BasePanel* ratePanel = nullptr;
  BasePanel* teachGamePanel = nullptr;
  BasePanel* exitPanel = nullptr;
  KeyBoardListener* kbl = nullptr;
  // The panel most recently switched to, and the one an overlay returns to.
  BasePanel* curMainPanel = nullptr;
  BasePanel* prePanel = nullptr;
  float resetRandomTim = 0;
  engine::UIHitTester* _raycast = nullptr;
  engine::UIImage* MashImage = nullptr;
  // Start of the current stay in the foreground, seconds since 1970 UTC.
  int64_t StartTime = 0;
  std::shared_ptr<engine::Font> defaultFont;
  std::shared_ptr<engine::Font> enFont;
  int _focusCdTime = 120;
  engine::TweenAnimation* aim = nullptr;

  void EnableRaycast();
  void DisableRaycast();
  // Full-screen mask transitions: darken ("mash_show", "mash_show2".."mash_show4") and whiten
  // ("mash_show1"); the clips live on the mask object.
  void BianHei();
  void BianHei1();
  void BianHei2();
  void BianHei3();
  void BianBai();
  // What runs when a mask clip completes, by clip id ("mash_show3" opens the shop, ...).
  std::map<std::string, std::function<void()>> maskFollowUps;
  void OnMaskComplete(const std::string& clip);
  // The wake-up interstitial, at most once per cool-down.
  void ShowFocusAd();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  // Raised by the platform. Losing focus and quitting save a running game; going to the
  // background during play pauses it through the main panel.
  void OnApplicationFocus(bool focused);
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();

 private:
  void ListenToPlatform();
  void StopListening();
  void PlayMask(const char* clip);
  // False when the configured cool-down is not a whole number.
  bool TryShowFocusAd();
  void PauseForBackground();
  static void SaveRunningGame();
  static void FlushStore();
  static int64_t Now();

  engine::Platform* platform_ = nullptr;
  uint64_t focusHandle_ = 0, pauseHandle_ = 0, quitHandle_ = 0;
  bool loggedIn_ = false;
};
