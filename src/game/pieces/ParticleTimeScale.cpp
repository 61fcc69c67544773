#include "game/pieces/ParticleTimeScale.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

void ParticleTimeScale::Awake() {
  ps = gameObject().GetComponent<engine::ParticleSystem>();
  // The particle systems advance themselves; on real time they ignore fast mode and pauses.
  std::vector<engine::ParticleSystem*> all;
  gameObject().GetComponentsInChildren(all, true);
  for (auto* p : all) p->useUnscaledTime = true;
}

void ParticleTimeScale::Update() {}
