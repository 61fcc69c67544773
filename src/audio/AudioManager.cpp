/*
 * Crossfades two looping sources, one for home and one for play. The Play methods and the switch
 * only change which loop is wanted; Update compares that wish with each source every frame and
 * moves its volume one step. Awake must run first, since it reads the stored switch and creates
 * whatever sources the scene left empty. The switch lives in Storage, so it can be read and
 * changed without an instance.
 */
#include "audio/AudioManager.h"

#include <algorithm>

#include "audio/AudioSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "storage/Storage.h"

AudioManager* AudioManager::Instance = nullptr;

namespace {

const std::string kMusicKey = "music";

// Prefers the clip in the audio system's table and loads from the clip folder only if it is not
// there. The result can be null, in which case FadeToward skips that source.
std::shared_ptr<engine::AudioClip> LoopClip(const char* name) {
  if (auto clip = AudioSystem::GetClip(name)) return clip;
  auto* resources = engine::Engine::Current().Get<engine::Resources>();
  return resources ? resources->LoadClip(std::string(AudioSystem::kClipFolder) + "/" + name) : nullptr;
}

engine::AudioSource* MakeLoopSource(engine::SceneObject& parent, const char* name,
                                    std::shared_ptr<engine::AudioClip> clip) {
  engine::SceneObject* go = parent.scene().Create(name, &parent);
  auto* source = go->AddComponent<engine::AudioSource>();
  source->clip = std::move(clip);
  return source;
}

}  // namespace

bool AudioManager::GetMusicStatus() { return Storage::ReadConfig(kMusicKey, "true") == "true"; }

void AudioManager::SwitchMusic(bool open) {
  Storage::WriteConfig(kMusicKey, open ? "true" : "false");
  Storage::SaveConfig();
  // With no instance alive only the stored value changes, and the next Awake picks it up.
  if (Instance) Instance->musicOn_ = open;
}

void AudioManager::Awake() {
  Instance = this;
  musicOn_ = GetMusicStatus();
  if (musicOn_) currentAudio = AudioType::INDEX;
  FillMissingSources();
}

void AudioManager::OnDestroy() {
  // Clears the pointer only if it is still this object's, so a newer manager that took over stays
  // registered.
  if (Instance == this) Instance = nullptr;
}

void AudioManager::FillMissingSources() {
  if (!audioClip1) audioClip1 = LoopClip(kHomeClip);
  if (!audioClip2) audioClip2 = LoopClip(kGameClip);
  // The clip goes only to a source made here; one set in the scene keeps its own.
  if (!audioSourceIndex) audioSourceIndex = MakeLoopSource(gameObject(), "MusicIndex", audioClip1);
  if (!audioSourceGame) audioSourceGame = MakeLoopSource(gameObject(), "MusicGame", audioClip2);
  for (engine::AudioSource* source : {audioSourceIndex, audioSourceGame}) {
    source->loop = true;
    source->playOnAwake = false;
    // Silent and stopped at first, so the first Update that wants a loop starts its fade from
    // zero.
    source->SetVolume(0);
  }
}

void AudioManager::PlayHomeMusic() { currentAudio = AudioType::INDEX; }

void AudioManager::PlayGameMusic() { currentAudio = AudioType::GAME; }

// Null with music off matches neither source, so Update fades both out.
engine::AudioSource* AudioManager::AudibleSource() const {
  if (!musicOn_) return nullptr;
  return currentAudio == AudioType::GAME ? audioSourceGame : audioSourceIndex;
}

void AudioManager::Update() {
  // The volume change for this frame, scaled so that a full fade takes kFadeSeconds at any frame
  // rate. A frame of 0.016 s gives 0.4 * 0.016 / 0.8 = 0.008, so 50 such frames reach full volume.
  const float step = kMusicVolume * engine().time().unscaledDeltaTime() / kFadeSeconds;
  engine::AudioSource* audible = AudibleSource();
  FadeToward(audioSourceIndex, audible == audioSourceIndex, step);
  FadeToward(audioSourceGame, audible == audioSourceGame, step);
}

// A loop starts silent and rises; an unwanted one sinks and stops once silent, so it begins from
// its start the next time it is wanted.
void AudioManager::FadeToward(engine::AudioSource* source, bool wanted, float step) {
  if (!source || !source->clip) return;
  const bool sounding = source->isPlaying();
  // Only a stopped loop restarts from zero. One wanted again in mid-fade is still playing and
  // rises from its present volume without a jump.
  if (wanted && !sounding) {
    source->SetVolume(0);
    source->Play();
  }
  if (!wanted && !sounding) return;
  const float target = wanted ? kMusicVolume : 0.f;
  const float v = source->volume();
  // The clamp stops at the target instead of swinging around it: 0.395 plus a step of 0.008 gives
  // 0.4, not 0.403.
  source->SetVolume(v < target ? std::min(target, v + step) : std::max(target, v - step));
  if (!wanted && source->volume() <= 0.f) source->Stop();
}
