#include "game/pieces/sfxCtrl.h"

#include "audio/AudioSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

// A player woken from the idle list has begun already (Replay); a new one begins on its first frame.
void sfxCtrl::Start() {
  if (!AS) Begin();
}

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
  // The mixer plays in real time: counting scaled time would cut every sound short in fast mode.
  curTime += engine().time().unscaledDeltaTime();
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
