#include "game/pieces/EffectSound.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "game/pieces/sfxCtrl.h"

namespace {

std::vector<engine::SceneObject*>& Playing() {
  static std::vector<engine::SceneObject*> list;
  return list;
}

engine::SceneObject* SfxParent(engine::Scene& scene) {
  if (auto* found = scene.root().FindChild("sfx")) return found;
  engine::SceneObject* go = scene.Create("sfx");
  go->SetPosition({0, 0, 0});
  return go;
}

}  // namespace

bool EffectSound::enabled = true;

engine::SceneObject* EffectSound::Play(const std::string& name) {
  if (!enabled || !engine::Engine::HasCurrent()) return nullptr;
  engine::Engine& eng = engine::Engine::Current();
  auto* resources = eng.Get<engine::Resources>();
  engine::SceneObject* go = eng.scene().Create(name, SfxParent(eng.scene()));
  auto* player = go->AddComponent<sfxCtrl>();
  if (resources) player->sfx = resources->LoadClip("music/" + name);
  Playing().push_back(go);
  return go;
}

void EffectSound::PauseAll() {
  for (auto* go : Playing())
    if (auto* p = go->GetComponent<sfxCtrl>()) p->PauseSfx();
}

void EffectSound::ResumeAll() {
  for (auto* go : Playing())
    if (auto* p = go->GetComponent<sfxCtrl>()) p->ResumeSfx();
}

int EffectSound::playingCount() { return static_cast<int>(Playing().size()); }

bool EffectSound::Remove(engine::SceneObject* go) {
  auto& list = Playing();
  auto it = std::find(list.begin(), list.end(), go);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
