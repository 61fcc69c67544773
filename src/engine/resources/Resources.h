#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace engine {

class SceneObject;
class Sprite;
class AudioClip;

// Resources by path. Templates ("prefabs/dot", "EFF/EFF_line", ...) are builder functions that
// assemble a new object under a parent; sprites are drawn at start-up and registered by path;
// sound clips are loaded from files on first use. A missing path is logged once and yields null.
class Resources : public EngineSystem {
 public:
  using Builder = std::function<SceneObject*(Scene& scene, SceneObject* parent)>;
  using ClipLoader = std::function<std::shared_ptr<AudioClip>(const std::string& path)>;

  void RegisterTemplate(const std::string& path, Builder builder);
  bool HasTemplate(const std::string& path) const;
  // A new object from the template, or null (logged) when no template has that path.
  SceneObject* Instantiate(const std::string& path, SceneObject* parent = nullptr);

  void RegisterSprite(const std::string& path, std::shared_ptr<Sprite> sprite);
  std::shared_ptr<Sprite> LoadSprite(const std::string& path);

  void SetClipLoader(ClipLoader loader) { clipLoader_ = std::move(loader); }
  std::shared_ptr<AudioClip> LoadClip(const std::string& path);

  static Resources& Get() { return *Engine::Current().Get<Resources>(); }

 private:
  void WarnMissing(const std::string& kind, const std::string& path);

  std::unordered_map<std::string, Builder> templates_;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
  std::unordered_map<std::string, bool> warned_;
  ClipLoader clipLoader_;
};

}  // namespace engine
