#pragma once

namespace engine { class SceneObject; class Engine; }
class GamePanel;

// Builds the main panel under the canvas: the home layer ("TouchPoint") and the in-game bar
// ("ItemGo") with score, play time, diamonds, the ball count, the destroyed-block counter, the
// evaluation text and the fast-forward button.
GamePanel* BuildMainPanel(engine::Engine& engine, engine::SceneObject& canvas);
