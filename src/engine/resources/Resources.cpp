/*
 * Keeps templates, sprites and clips in maps by path, and recycles spawned objects through one
 * free list per template path. Spawn takes an object from the back of its list, or builds one and
 * marks it; Despawn deactivates it, parks it under a hidden holder and appends its marker. List,
 * pool_ and slot_ must change together: a marker whose pool_ is set stands at index slot_ of the
 * list for its path_.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/PoolHolder.h"
#include "engine/resources/PooledInstance.h"

namespace engine {

namespace {
constexpr const char* kHolderName = "resourcePool";
}

Resources::~Resources() {
  // The scene normally goes first; if it does not, its objects must not call back into freed memory.
  for (auto& [path, list] : free_)
    for (PooledInstance* marker : list) marker->pool_ = nullptr;
  if (holder_) holder_->owner_ = nullptr;
}

void Resources::RegisterTemplate(const std::string& path, Builder builder) { templates_[path] = std::move(builder); }

bool Resources::HasTemplate(const std::string& path) const { return templates_.count(path) != 0; }

SceneObject* Resources::Instantiate(const std::string& path, SceneObject* parent) { return Build(path, parent); }

SceneObject* Resources::Build(const std::string& path, SceneObject* parent) {
  auto it = templates_.find(path);
  if (it == templates_.end()) {
    WarnMissing("template", path);
    return nullptr;
  }
  return it->second(Engine::Current().scene(), parent);
}

SceneObject* Resources::Spawn(const std::string& path, SceneObject* parent) {
  if (SceneObject* reused = TakeFree(path)) {
    Reuse(*reused->GetComponent<PooledInstance>(), parent);
    return reused;
  }
  return BuildMarked(path, parent);
}

SceneObject* Resources::BuildMarked(const std::string& path, SceneObject* parent) {
  SceneObject* obj = Build(path, parent);
  if (!obj) return nullptr;
  // The pose and activity are read as soon as the builder is done, before the caller can change
  // them, because Reuse restores these values.
  auto* marker = obj->AddComponent<PooledInstance>();
  marker->path_ = path;
  marker->templatePosition_ = obj->localPosition();
  marker->templateEuler_ = obj->localEulerAngles();
  marker->templateScale_ = obj->localScale();
  marker->templateActive_ = obj->activeSelf();
  return obj;
}

SceneObject* Resources::TakeFree(const std::string& path) {
  auto it = free_.find(path);
  if (it == free_.end()) return nullptr;
  auto& list = it->second;
  while (!list.empty()) {
    PooledInstance* marker = list.back();
    list.pop_back();
    // Cleared before the destroyed check, so that a skipped marker does not later try to give up a
    // slot it has already left.
    marker->pool_ = nullptr;
    // Destroyed while it waited, but not yet gone at the end of the frame.
    if (!marker->gameObject().destroyed()) return marker->object();
  }
  return nullptr;
}

void Resources::Reuse(PooledInstance& marker, SceneObject* parent) {
  SceneObject& obj = marker.gameObject();
  // The local pose is set after the change of parent, so it holds whatever SetParent does to it;
  // activity comes last, once the pose is in place.
  obj.SetParent(parent);
  obj.SetLocalPosition(marker.templatePosition_);
  obj.SetLocalEulerAngles(marker.templateEuler_);
  obj.SetLocalScale(marker.templateScale_);
  obj.SetActive(marker.templateActive_);
}

void Resources::Despawn(SceneObject* obj) {
  if (!obj || obj->destroyed()) return;
  auto* marker = obj->GetComponent<PooledInstance>();
  if (!marker) {
    obj->scene().Destroy(obj);
    return;
  }
  // Listing the same object twice would hand it to two Spawns at once.
  if (marker->inPool()) return;
  SceneObject* holder = Holder(obj->scene());
  obj->SetActive(false);
  obj->SetParent(holder);
  auto& list = free_[marker->path_];
  marker->pool_ = this;
  // The size before the push is the index the marker is about to take.
  marker->slot_ = list.size();
  list.push_back(marker);
}

// Each new instance goes through Despawn, so it is parked just like a used one. With 2 waiting and
// a count of 5 it builds 3; a list already longer than count is left as it is.
bool Resources::Prewarm(const std::string& path, size_t count) {
  while (FreeCount(path) < count) {
    SceneObject* obj = BuildMarked(path, Holder(Engine::Current().scene()));
    if (!obj) return false;
    Despawn(obj);
  }
  return true;
}

size_t Resources::FreeCount(const std::string& path) const {
  auto it = free_.find(path);
  return it == free_.end() ? 0 : it->second.size();
}

void Resources::ReleaseSlot(PooledInstance& marker) {
  auto it = free_.find(marker.path_);
  // The marker must really stand at its slot; otherwise the removal below would throw out some
  // other object.
  if (it == free_.end() || marker.slot_ >= it->second.size() || it->second[marker.slot_] != &marker) return;
  auto& list = it->second;
  // The last entry fills the gap, so no search or shift is needed: releasing A from [A, B, C]
  // leaves [C, B], and C's slot_ becomes 0. If the marker is itself the last, it is written over
  // itself and popped.
  list[marker.slot_] = list.back();
  list[marker.slot_]->slot_ = marker.slot_;
  list.pop_back();
}

// The scene is used only when no holder exists yet; PoolHolder::Detach clears holder_, and the
// next call then creates a new one.
SceneObject* Resources::Holder(Scene& scene) {
  if (holder_) return holder_->object();
  SceneObject* obj = scene.Create(kHolderName);
  holder_ = obj->AddComponent<PoolHolder>();
  holder_->owner_ = this;
  obj->SetActive(false);
  return obj;
}

void Resources::RegisterSprite(const std::string& path, std::shared_ptr<Sprite> sprite) {
  sprites_[path] = std::move(sprite);
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
  auto it = sprites_.find(path);
  if (it != sprites_.end()) return it->second;
  WarnMissing("sprite", path);
  return nullptr;
}

std::shared_ptr<AudioClip> Resources::LoadClip(const std::string& path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second;
  // Set the loader before the first LoadClip: a path asked for without one is stored as null and
  // not tried again.
  std::shared_ptr<AudioClip> clip = clipLoader_ ? clipLoader_(path) : nullptr;
  if (!clip) WarnMissing("clip", path);
  clips_[path] = clip;  // a missing clip is looked up once, not on every play
  return clip;
}

void Resources::WarnMissing(const std::string& kind, const std::string& path) {
  // The kind is part of the key, so a sprite and a clip missing under the same path are each
  // logged once.
  auto key = kind + ":" + path;
  if (warned_[key]) return;
  warned_[key] = true;
  Log().warn("missing {} \"{}\"", kind, path);
}

}  // namespace engine
