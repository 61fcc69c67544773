#pragma once

namespace engine { class SceneObject; class Engine; }
class GamePanel;

// Builds the main panel under the canvas: the home layer ("TouchPoint") with the title, best score,
// skin preview, upgrades, shop, settings, sound and free-coins buttons and the drag hint, and the
// in-game bar ("ItemGo") with score, play time, diamonds, the pause and fast-forward buttons, the
// ball count, the destroyed-block counter and the praise text.
GamePanel* BuildMainPanel(engine::Engine& engine, engine::SceneObject& canvas);
