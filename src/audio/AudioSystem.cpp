#include "audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "game/pieces/sfxCtrl.h"
#include "storage/Storage.h"

bool AudioSystem::isSound = true;
std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> AudioSystem::allMusic;
AudioSystem AudioSystem::instance;
int AudioSystem::maxSameEffect = 8;

namespace {

// The scene whose destruction hook already watches the effect objects.
engine::Scene* g_watchedScene = nullptr;

std::unordered_map<std::string, bool>& WarnedNames() {
  static std::unordered_map<std::string, bool> warned;
  return warned;
}

}  // namespace

void AudioSystem::Init() {
  LoadClips();
  isSound = Storage::ReadConfig(Storage::TypeSound, "true") == "true";
  EnsureParent();
  engine::Log().debug("audio: {} clips, sound {}", allMusic.size(), isSound ? "on" : "off");
}

void AudioSystem::LoadClips() {
  allMusic.clear();
  if (!engine::Engine::HasCurrent()) return;
  engine::Engine& eng = engine::Engine::Current();
  auto* resources = eng.Get<engine::Resources>();
  if (!resources) {
    engine::Log().warn("audio: no resources; every effect stays silent");
    return;
  }
  // The app normally brings its own device; without one the clips would not even load.
  engine::AudioDevice* device = eng.Get<engine::AudioDevice>();
  if (!device) device = &eng.Add(std::make_unique<engine::AudioDevice>());
  device->RegisterClipLoader(*resources);
  for (const std::string& path : engine::AudioDevice::ListClips(kClipFolder)) {
    auto clip = resources->LoadClip(path);
    if (!clip) continue;  // already reported by the loader
    const std::string name = path.substr(path.rfind('/') + 1);
    allMusic.emplace(name, std::move(clip));
  }
}

void AudioSystem::EnsureParent() {
  if (instance.sfxGo || !engine::Engine::HasCurrent()) return;
  engine::Scene& scene = engine::Engine::Current().scene();
  instance.sfxGo = scene.Create("sfx");
  instance.sfxGo->SetPosition({0, 0, 0});
  WatchScene();
}

// Effect objects destroy themselves; whatever player does it, the list must not keep a dangling
// object, and a torn-down scene takes the parent with it.
void AudioSystem::WatchScene() {
  engine::Scene& scene = engine::Engine::Current().scene();
  if (g_watchedScene == &scene) return;
  g_watchedScene = &scene;
  scene.onObjectDestroyed.push_back([](engine::SceneObject& obj) {
    if (&obj == instance.sfxGo) {
      instance.sfxGo = nullptr;
      instance.sfxs.clear();
      g_watchedScene = nullptr;
    } else if (instance.sfxGo && obj.parent() == instance.sfxGo) {
      RemoveEffect(&obj);
    }
  });
}

std::shared_ptr<engine::AudioClip> AudioSystem::GetClip(const std::string& name) {
  auto it = allMusic.find(name);
  return it == allMusic.end() ? nullptr : it->second;
}

int AudioSystem::PlayingCount(const std::string& sound) {
  return static_cast<int>(std::count_if(instance.sfxs.begin(), instance.sfxs.end(),
                                        [&](engine::SceneObject* go) { return go->name() == sound; }));
}

engine::SceneObject* AudioSystem::PlayOneShotEffect(const std::string& sound) {
  if (!isSound || !engine::Engine::HasCurrent()) return nullptr;
  auto clip = GetClip(sound);
  if (!clip) {
    bool& warned = WarnedNames()[sound];
    if (!warned) engine::Log().warn("audio: no clip for the effect \"{}\"", sound);
    warned = true;
    return nullptr;
  }
  if (maxSameEffect > 0 && PlayingCount(sound) >= maxSameEffect) return nullptr;
  EnsureParent();
  engine::SceneObject* go = engine::Engine::Current().scene().Create(sound, instance.sfxGo);
  go->SetPosition({0, 0, 0});
  go->AddComponent<sfxCtrl>()->sfx = std::move(clip);
  instance.sfxs.push_back(go);
  return go;
}

void AudioSystem::SwitchSound(bool open) {
  isSound = open;
  Storage::WriteConfig(Storage::TypeSound, open ? "true" : "false");
  Storage::SaveConfig();
}

bool AudioSystem::RemoveEffect(engine::SceneObject* go) {
  auto& list = instance.sfxs;
  auto it = std::find(list.begin(), list.end(), go);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void AudioSystem::PauseSound() {
  if (!isSound) return;
  for (engine::SceneObject* go : instance.sfxs)
    if (auto* player = go->GetComponent<sfxCtrl>()) player->PauseSfx();
}

void AudioSystem::ResumeSound() {
  if (!isSound) return;
  for (engine::SceneObject* go : instance.sfxs)
    if (auto* player = go->GetComponent<sfxCtrl>()) player->ResumeSfx();
}

void AudioSystem::Reset() {
  isSound = true;
  allMusic.clear();
  instance.sfxs.clear();
  instance.sfxGo = nullptr;
  g_watchedScene = nullptr;
  WarnedNames().clear();
}
