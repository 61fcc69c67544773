#include "game/pieces/sfxCtrl.h"

#include "audio/AudioSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

void sfxCtrl::Start() { Begin(); }

void sfxCtrl::Replay(std::shared_ptr<engine::AudioClip> clip) {
  sfx = std::move(clip);
  Begin();
}

void sfxCtrl::Begin() {
  curTime = 0;
  isPause = false;
  if (!sfx) {
    Finish();
    return;
  }
  if (!AS) AS = gameObject().AddComponent<engine::AudioSource>();
  AS->clip = sfx;
  totalTime = 2.f * sfx->length();
  AS->Play();
}

void sfxCtrl::Update() {
  if (isPause || !AS) return;
  curTime += engine().time().deltaTime();
  if (curTime >= totalTime) Finish();
}

void sfxCtrl::Finish() {
  if (AS) AS->Stop();
  if (AudioSystem::RecycleEffect(object())) return;
  AudioSystem::RemoveEffect(object());
  engine().scene().Destroy(object());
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
