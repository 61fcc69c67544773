#pragma once

namespace engine { class SceneObject; class Engine; class TweenAnimation; class UIImage; }

// The full-screen mask over every panel, with the UI root's transitions as clips: the darkening
// ones ("mash_show", "mash_show2" to "mash_show4") and the whitening "mash_show1". Built last, so it
// draws on top; it never catches a touch.
engine::TweenAnimation* BuildMask(engine::Engine& engine, engine::SceneObject& canvas, engine::UIImage** image);
