#pragma once

namespace engine { class Engine; }

// The engine's own show scene: balls bouncing among rotating shapes with trails, and a line of text
// in each of the four languages. It proves the layers work together before any game is there.
void BuildSmokeScene(engine::Engine& engine);
