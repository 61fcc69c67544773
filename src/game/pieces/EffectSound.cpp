#include "game/pieces/EffectSound.h"

#include "audio/AudioSystem.h"

engine::SceneObject* EffectSound::Play(const std::string& name) { return AudioSystem::PlayOneShotEffect(name); }
