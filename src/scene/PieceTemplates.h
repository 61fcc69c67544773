#pragma once

namespace engine { class Resources; }

// Registers the templates of the board pieces and effects under their resource paths:
// "prefabs/block*", "prefabs/prop", "prefabs/diamond", "prefabs/text", "prefabs/anim", "prefabs/ps*",
// "EFF/..." and "Particles/...". Draws the piece art first when it is not registered yet.
void RegisterPieceTemplates(engine::Resources& resources);
