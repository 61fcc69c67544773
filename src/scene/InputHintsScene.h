#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

// The strip of key and button hints under the board (InputHints), on the UI canvas.
void BuildInputHints(engine::Scene& scene, engine::SceneObject& canvas, float canvasHeight);
