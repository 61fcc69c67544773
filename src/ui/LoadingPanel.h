#pragma once
#include <functional>
#include <string>

#include "ui/BasePanel.h"

// Loads the next scene. The game has one scene, so a "scene" here is a named builder the app
// registers; loading replaces what is on screen with what that builder makes, a frame later so the
// panel's last picture is drawn first.
class LoadingPanel : public BasePanel {
 public:
  static std::string nextScene;
  // Builders by scene name; a name with no builder is logged and nothing is loaded.
  static void RegisterScene(const std::string& name, std::function<void()> build);
  static void ClearScenes();
  static bool HasScene(const std::string& name);

  // Stores the name and loads that scene at once.
  static void NextScene(const std::string& name);

  // Progress of the load, 0..1; nothing is drawn with it.
  void UpdateProgress(float pec) {}

  void Start() override;

 private:
  engine::Routine LoadNextScene();
};
