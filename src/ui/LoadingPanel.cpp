#include "ui/LoadingPanel.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

std::string LoadingPanel::nextScene;

namespace {
std::map<std::string, std::function<void()>>& Scenes() {
  static std::map<std::string, std::function<void()>> scenes;
  return scenes;
}
}  // namespace

void LoadingPanel::RegisterScene(const std::string& name, std::function<void()> build) {
  Scenes()[name] = std::move(build);
}

void LoadingPanel::ClearScenes() { Scenes().clear(); }

bool LoadingPanel::HasScene(const std::string& name) { return Scenes().count(name) > 0; }

void LoadingPanel::NextScene(const std::string& name) {
  nextScene = name;
  auto it = Scenes().find(name);
  if (it == Scenes().end() || !it->second) {
    engine::Log().error("no scene named \"{}\" to load", name);
    return;
  }
  auto build = it->second;  // the builder may replace the table's entry
  build();
}

void LoadingPanel::Start() {
  SetUpSharedButtons();
  StartCoroutine(LoadNextScene());
}

engine::Routine LoadingPanel::LoadNextScene() {
  UpdateProgress(0);
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  // The scene itself was built by NextScene; the panel only shows that the load is over.
  UpdateProgress(1);
}
