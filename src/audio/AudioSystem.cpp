/*
 * Plays named sound effects through a pool of reusable player objects. A play request passes the
 * sound switch, the clip table and the per-name limit, then wakes an idle player or creates one,
 * and appends it to the sounding list. Recycling moves it back to the idle list; destruction,
 * reported by a scene hook, drops it from whichever list holds it. The two lists, the count per
 * name and the slot stored in each player describe the same state, so they have to change
 * together. Init fills the clip table, which starts empty.
 */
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
  // Only the exact text "true" turns sound on; any other stored value reads as off.
  isSound = Storage::ReadConfig(Storage::TypeSound, "true") == "true";
  EnsureParent();
  engine::Log().debug("audio: {} clips, sound {}", allMusic.size(), isSound ? "on" : "off");
}

void AudioSystem::LoadClips() {
  // Cleared before the early returns, so a reload that stops there leaves an empty table rather
  // than old clips.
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
    // Keeps what follows the last slash: "music/hit" becomes "hit". Without a slash rfind gives
    // npos, and adding 1 wraps to 0, so the whole path stays.
    const std::string name = path.substr(path.rfind('/') + 1);
    // emplace keeps the first clip when two paths end in the same name.
    allMusic.emplace(name, std::move(clip));
  }
}

void AudioSystem::EnsureParent() {
  if (instance.sfxGo || !engine::Engine::HasCurrent()) return;
  engine::Scene& scene = engine::Engine::Current().scene();
  instance.sfxGo = scene.Create("sfx");
  instance.sfxGo->SetPosition({0, 0, 0});
  WatchScene();
  // Players for the busiest moments are made now, so a volley of hundreds of hits makes none.
  for (int i = 0; i < kWarmPlayers; ++i) {
    engine::SceneObject* go = scene.Create("sfx", instance.sfxGo);
    go->SetActive(false);
    go->AddComponent<sfxCtrl>();
    instance.idleSfxs.push_back(go);
  }
}

// Effect objects can still be destroyed by others; whatever does it, the lists must not keep a
// dangling object, and a torn-down scene takes the parent with it.
void AudioSystem::WatchScene() {
  engine::Scene& scene = engine::Engine::Current().scene();
  // One hook is enough for a scene: a second call for the scene already recorded adds nothing.
  if (g_watchedScene == &scene) return;
  g_watchedScene = &scene;
  scene.onObjectDestroyed.push_back([](engine::SceneObject& obj) {
    // With the parent gone its players cannot be reused, so every list is emptied at once.
    // Clearing sfxGo lets the next EnsureParent build a new pool and hook the scene current by
    // then.
    if (&obj == instance.sfxGo) {
      instance.sfxGo = nullptr;
      instance.sfxs.clear();
      instance.idleSfxs.clear();
      instance.playingByName.clear();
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
  // Uses find rather than operator[], so asking about a silent effect leaves no zero entry behind.
  auto it = instance.playingByName.find(sound);
  return it == instance.playingByName.end() ? 0 : it->second;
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
  // With the limit at 8, a ninth request while eight copies still sound gets null, before any
  // player is taken or created.
  if (maxSameEffect > 0 && PlayingCount(sound) >= maxSameEffect) return nullptr;
  EnsureParent();
  engine::SceneObject* go = TakePlayer(sound);
  sfxCtrl* player = nullptr;
  if (go) {
    player = go->GetComponent<sfxCtrl>();
    player->Replay(std::move(clip));
  } else {
    go = engine::Engine::Current().scene().Create(sound, instance.sfxGo);
    go->SetPosition({0, 0, 0});
    player = go->AddComponent<sfxCtrl>();
    player->sfx = std::move(clip);
  }
  // Read before push_back, so it is the index the object is about to occupy.
  player->playSlot = instance.sfxs.size();
  instance.sfxs.push_back(go);
  ++instance.playingByName[sound];
  return go;
}

// A waiting player, woken and named after the effect (parts look effects up by name), or null.
engine::SceneObject* AudioSystem::TakePlayer(const std::string& sound) {
  auto& idle = instance.idleSfxs;
  while (!idle.empty()) {
    engine::SceneObject* go = idle.back();
    idle.pop_back();
    if (go->destroyed() || !go->GetComponent<sfxCtrl>()) continue;
    go->SetName(sound);
    go->SetActive(true);
    return go;
  }
  return nullptr;
}

void AudioSystem::SwitchSound(bool open) {
  isSound = open;
  Storage::WriteConfig(Storage::TypeSound, open ? "true" : "false");
  Storage::SaveConfig();
}

bool AudioSystem::RemoveEffect(engine::SceneObject* go) {
  const bool wasPlaying = ForgetPlaying(go);
  auto& idle = instance.idleSfxs;
  auto it = std::find(idle.begin(), idle.end(), go);  // only when an object goes for good
  if (it == idle.end()) return wasPlaying;
  idle.erase(it);
  return true;
}

bool AudioSystem::RecycleEffect(engine::SceneObject* go) {
  if (!go || go->destroyed() || !instance.sfxGo || go->parent() != instance.sfxGo) return false;
  // Fails for a player already off the sounding list, so a second call cannot put the same object
  // among the idle ones twice.
  if (!ForgetPlaying(go)) return false;
  go->SetActive(false);
  instance.idleSfxs.push_back(go);
  return true;
}

// Takes a sounding effect off the list by the place its player remembers, without a search.
bool AudioSystem::ForgetPlaying(engine::SceneObject* go) {
  auto* player = go ? go->GetComponent<sfxCtrl>() : nullptr;
  auto& list = instance.sfxs;
  if (!player || player->playSlot >= list.size() || list[player->playSlot] != go) return false;
  const size_t slot = player->playSlot;
  // The last entry fills the gap: removing slot 1 of [A, B, C, D] gives [A, D, C], and D's player
  // must then be told slot 1. Removing the last entry moves nothing, as its slot then equals the
  // new size.
  list[slot] = list.back();
  list.pop_back();
  if (slot < list.size())
    if (auto* moved = list[slot]->GetComponent<sfxCtrl>()) moved->playSlot = slot;
  player->playSlot = sfxCtrl::kNotPlaying;
  // The count is found by the object's current name, so an effect must keep the name it was
  // started under while it sounds.
  auto count = instance.playingByName.find(go->name());
  if (count != instance.playingByName.end() && --count->second <= 0) instance.playingByName.erase(count);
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
  instance.idleSfxs.clear();
  instance.playingByName.clear();
  instance.sfxGo = nullptr;
  g_watchedScene = nullptr;
  WarnedNames().clear();
}
