#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Localization;
class UIText;
}  // namespace engine

// Keeps the UIText on its object in the language in use: it shows the text of key (followed by
// suffix, e.g. "+5") in the language's font whenever it becomes active and whenever the language
// changes while it is, so every visible text follows a switch at once. Long texts shrink to fit.
class LocalizedText : public engine::Component {
 public:
  // Adds one to obj's UIText (or finds the one there) and shows key at once.
  static LocalizedText* Attach(engine::SceneObject* obj, std::string key, std::string suffix = {});

  void SetKey(std::string key, std::string suffix = {});
  const std::string& key() const { return key_; }
  // Looks the key and the font up again.
  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::UIText* text_ = nullptr;
  std::string key_;
  std::string suffix_;
  engine::Localization* runtime_ = nullptr;  // the tables it listens to while active
  uint64_t handle_ = 0;
};
