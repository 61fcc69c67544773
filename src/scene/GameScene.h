#pragma once

namespace engine { class Engine; }
class GameSingle;
class GamePanel;
class UIManager;

// The whole game scene: the canvas (fitted to the window) with the UI root, the play field, the
// templates and pictures of every piece, and the main panel, whose activation starts play.
struct GameSceneParts {
  GameSingle* game = nullptr;
  GamePanel* panel = nullptr;
  UIManager* ui = nullptr;
};
GameSceneParts BuildGameScene(engine::Engine& engine);
