#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Platform;
}

// The UI root. Owns the panels and the lifecycle of the screens: the shared random re-seed, and
// the application events, each of which stores the game in progress and flushes the settings, so
// whatever the system does to the process afterwards loses nothing.
class UIManager : public engine::Component {
 public:
  static UIManager* selfInstance;
  // Seeds the shared random generator; -1 asks for a fresh seed.
  static void UpdateRandomState(int seed);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Raised by the platform. Losing focus and quitting save a running game; going to the
  // background during play also pauses it (play status STOP, time stopped), and coming back
  // continues it through GameStart.
  void OnApplicationFocus(bool focused);
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();

  // True while a game stands paused because the application went to the background.
  bool pausedForBackground() const { return pausedForBackground_; }

 private:
  void ListenToPlatform();
  void StopListening();
  void PauseForBackground();
  void ContinueFromBackground();
  static void SaveRunningGame();
  static void FlushStore();

  float resetRandomTim = 0;
  engine::Platform* platform_ = nullptr;
  uint64_t focusHandle_ = 0, pauseHandle_ = 0, quitHandle_ = 0;
  bool pausedForBackground_ = false;
};
