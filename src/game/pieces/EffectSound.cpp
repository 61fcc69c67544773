/*
 * Passes sound names to the audio system; PlayWithGap never lowers wait, so callers must.
 */
#include "game/pieces/EffectSound.h"

#include "audio/AudioSystem.h"

engine::SceneObject* EffectSound::Play(const std::string& name) { return AudioSystem::PlayOneShotEffect(name); }

void EffectSound::PlayWithGap(const std::string& name, float& wait) {
  if (wait > 0) return;
  Play(name);
  wait = kGap;
}
