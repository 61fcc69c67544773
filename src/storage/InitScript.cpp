/*
 * Runs the start-up steps once, using hooks for the parts set from outside. A store must be chosen
 * before Storage::Init, which loads tables from it and builds the digest key, and Init must
 * precede GameUser::ReadFromLocal, whose digest check uses that key.
 */
#include "storage/InitScript.h"

#include "engine/core/Random.h"
#include "storage/GameUser.h"
#include "storage/Storage.h"

InitScript::Hooks& InitScript::hooks() {
  static Hooks h;
  return h;
}

void InitScript::InitAll() {
  if (alreadyInited) return;
  // Set before the work, so a hook that calls InitAll again returns at once.
  alreadyInited = true;
  Hooks& h = hooks();

  if (h.setMultiTouch) h.setMultiTouch(true);
  if (h.setTargetFrameRate) h.setTargetFrameRate(60);
  if (h.updateRandomState) {
    h.updateRandomState();
  } else {
    engine::Random::InitState(engine::Random::FreshSeed());
  }

  // The app may have set a store already; otherwise the one of the data folder is opened here.
  if (!Storage::HasStore()) {
    if (engine::Platform* platform = engine::Platform::TryGet()) Storage::Open(platform->dataFolder().string());
  }
  // Init appends the salt to the key it is given, so stored digests depend on the salt being
  // passed here too.
  Storage::Init(Storage::DigestSalt());

  if (h.initAudio) h.initAudio();
  GameUser::ReadFromLocal();

  engine::PlatformKind kind = h.platformKind ? h.platformKind()
                              : engine::Platform::TryGet() ? engine::Platform::TryGet()->kind()
                                                           : engine::PlatformKind::Desktop;
  if (kind == engine::PlatformKind::IOS) isLoginGameCenter = true;
  if (kind == engine::PlatformKind::Android) isLoginGameCenter = false;
}

void InitScript::Reset() {
  alreadyInited = false;
  isLoginGameCenter = false;
  hooks() = Hooks{};
}
