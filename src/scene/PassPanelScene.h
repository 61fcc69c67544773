#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

class PassPanel;

// The game-over panel: the revive offer with its countdown ring, the settlement with the score,
// the best score, the gift and the restart, share, settings and home buttons. Built inactive.
PassPanel* BuildPassPanel(engine::Engine& engine, engine::SceneObject& canvas);
