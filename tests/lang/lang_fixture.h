#pragma once
// Helpers shared by the language tests: a UI text on a canvas with no pixels, a temporary folder of
// language tables, and the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "storage/StorageTestSupport.h"

namespace langtest {

// Texts need real fonts; a machine without them cannot measure anything.
inline bool HaveFonts() {
  auto& lib = engine::FontLibrary::Instance();
  return !lib.ForLanguage("en")->empty() && !lib.ForLanguage("zh-CN")->empty() && !lib.ForLanguage("ja")->empty();
}

// A 720x1280 canvas with no pixels, to put UI texts on.
struct TextCanvas {
  engine::Engine engine;
  engine::SceneObject* canvas;

  TextCanvas() {
    engine.Add(std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderer>(720, 1280)));
    canvas = engine.scene().Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  engine::UIText* Text(const std::string& name, engine::Vec2 box, float fontSize, const std::string& text) {
    auto* obj = engine.scene().Create(name, canvas);
    obj->AddComponent<engine::RectTransform>()->AnchorCenter({0, 0}, box);
    auto* t = obj->AddComponent<engine::UIText>();
    t->fontSize = fontSize;
    t->SetText(text);
    return t;
  }
};

// A folder of language tables written by the test.
class TableFolder {
 public:
  void Write(const std::string& code, const std::string& json) { std::ofstream(dir_ / (code + ".json")) << json; }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  storage_test::TempDir dir_;
};

}  // namespace langtest
