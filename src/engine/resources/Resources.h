#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class SceneObject;
class Sprite;
class AudioClip;
class PooledInstance;
class PoolHolder;

// Resources by path. Templates ("prefabs/dot", "EFF/EFF_line", ...) are builder functions that
// assemble a new object under a parent; sprites are drawn at start-up and registered by path;
// sound clips are loaded from files on first use. A missing path is logged once and yields null.
class Resources : public EngineSystem {
 public:
  using Builder = std::function<SceneObject*(Scene& scene, SceneObject* parent)>;
  using ClipLoader = std::function<std::shared_ptr<AudioClip>(const std::string& path)>;

  Resources() = default;
  ~Resources() override;
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  void RegisterTemplate(const std::string& path, Builder builder);
  bool HasTemplate(const std::string& path) const;
  // A new object from the template, or null (logged) when no template has that path.
  SceneObject* Instantiate(const std::string& path, SceneObject* parent = nullptr);

  // Like Instantiate, but hands back a despawned instance of the template when one waits: moved
  // under parent, with the template's own pose and activity, so effects shown during play cost no
  // new objects. Null (logged) when no template has that path.
  SceneObject* Spawn(const std::string& path, SceneObject* parent = nullptr);
  // Deactivates a spawned object and keeps it for the next Spawn of its path; anything else is
  // destroyed. Safe on null, on destroyed objects and on objects already despawned.
  void Despawn(SceneObject* obj);
  // Builds waiting instances until count of that path wait, so the first showings during play
  // cost nothing either. False (logged) when no template has that path.
  bool Prewarm(const std::string& path, size_t count);
  // Instances of that path waiting for a Spawn.
  size_t FreeCount(const std::string& path) const;

  void RegisterSprite(const std::string& path, std::shared_ptr<Sprite> sprite);
  std::shared_ptr<Sprite> LoadSprite(const std::string& path);

  void SetClipLoader(ClipLoader loader) { clipLoader_ = std::move(loader); }
  std::shared_ptr<AudioClip> LoadClip(const std::string& path);

  static Resources& Get() { return *Engine::Current().Get<Resources>(); }

 private:
  friend class PooledInstance;
  friend class PoolHolder;

  void WarnMissing(const std::string& kind, const std::string& path);
  SceneObject* Build(const std::string& path, SceneObject* parent);
  SceneObject* BuildMarked(const std::string& path, SceneObject* parent);
  SceneObject* TakeFree(const std::string& path);
  void Reuse(PooledInstance& marker, SceneObject* parent);
  void ReleaseSlot(PooledInstance& marker);
  SceneObject* Holder(Scene& scene);

  std::unordered_map<std::string, Builder> templates_;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
  std::unordered_map<std::string, bool> warned_;
  ClipLoader clipLoader_;
  std::unordered_map<std::string, std::vector<PooledInstance*>> free_;
  PoolHolder* holder_ = nullptr;
};

}  // namespace engine
