#pragma once
#include <functional>

#include "engine/platform/Platform.h"

// The game's one-time start-up: input and frame rate, a fresh random seed, the settings store,
// the audio system and the player profile, in that order. Runs once per process.
class InitScript {
 public:
  static inline int version = 1;  // current data version of the profile
  static inline bool isLoginGameCenter = false;
  static inline bool alreadyInited = false;

  // Parts of the start-up that live elsewhere; the app sets the ones it has. Unset hooks are
  // skipped, except the random seed, which then comes straight from the engine's generator.
  struct Hooks {
    std::function<void(bool)> setMultiTouch;
    std::function<void(int)> setTargetFrameRate;
    std::function<void()> updateRandomState;  // UIManager.UpdateRandomState(-1)
    std::function<void()> initAudio;          // AudioSystem.Init()
    std::function<engine::PlatformKind()> platformKind;
  };
  static Hooks& hooks();

  static void InitAll();

  // Forgets that the start-up ran and clears the hooks (tests).
  static void Reset();
};
