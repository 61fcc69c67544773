#include "engine/resources/Resources.h"

#include "engine/core/Log.h"

namespace engine {

void Resources::RegisterTemplate(const std::string& path, Builder builder) { templates_[path] = std::move(builder); }

bool Resources::HasTemplate(const std::string& path) const { return templates_.count(path) != 0; }

SceneObject* Resources::Instantiate(const std::string& path, SceneObject* parent) {
  auto it = templates_.find(path);
  if (it == templates_.end()) {
    WarnMissing("template", path);
    return nullptr;
  }
  return it->second(Engine::Current().scene(), parent);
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
  std::shared_ptr<AudioClip> clip = clipLoader_ ? clipLoader_(path) : nullptr;
  if (!clip) WarnMissing("clip", path);
  clips_[path] = clip;  // a missing clip is looked up once, not on every play
  return clip;
}

void Resources::WarnMissing(const std::string& kind, const std::string& path) {
  auto key = kind + ":" + path;
  if (warned_[key]) return;
  warned_[key] = true;
  Log().warn("missing {} \"{}\"", kind, path);
}

}  // namespace engine
