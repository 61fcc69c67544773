#include "game/pieces/sfxCtrl.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "audio/AudioSystem.h"

void sfxCtrl::Start() {
  if (!sfx) {
    AudioSystem::RemoveEffect(object());
    engine().scene().Destroy(object());
    return;
  }
  AS = gameObject().AddComponent<engine::AudioSource>();
  AS->clip = sfx;
  totalTime = 2.f * sfx->length();
  AS->Play();
}

void sfxCtrl::Update() {
  if (isPause || !AS) return;
  curTime += engine().time().deltaTime();
  if (curTime >= totalTime) {
    AudioSystem::RemoveEffect(object());
    engine().scene().Destroy(object());
  }
}

void sfxCtrl::OnDestroy() { AudioSystem::RemoveEffect(object()); }

void sfxCtrl::PauseSfx() {
  if (isPause) return;
  if (AS) AS->Pause();
  isPause = true;
}

void sfxCtrl::ResumeSfx() {
  if (!isPause) return;
  if (AS) AS->UnPause();
  isPause = false;
}
