#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

// The developer tuning panel on the canvas (hidden) and the Ctrl+Shift+T opener beside it.
void BuildValueTest(engine::Engine& engine, engine::SceneObject& canvas);
