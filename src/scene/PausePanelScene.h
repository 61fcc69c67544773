#pragma once

namespace engine { class SceneObject; class Engine; }
class PausePanel;
class ResumePanel;

// The two small overlays of the main panel, built hidden: the pause card (continue, restart, sound
// and music) and the resume offer (continue the saved game or start a new one).
PausePanel* BuildPausePanel(engine::Engine& engine, engine::SceneObject& canvas);
ResumePanel* BuildResumePanel(engine::Engine& engine, engine::SceneObject& canvas);
