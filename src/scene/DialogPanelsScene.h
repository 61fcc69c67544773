#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

class ExitPanel;
class HowToPlayPanel;
class RatePanel;
class SettingPanel;
class SharePanel;
class TeachGamePanel;
class TipPanel;
class TipText;
class UIManager;

// The small screens around the main panel, each built inactive (the floating tip is built active:
// it is invisible until it has something to say).
SettingPanel* BuildSettingPanel(engine::Engine& engine, engine::SceneObject& canvas);
HowToPlayPanel* BuildHowToPlayPanel(engine::Engine& engine, engine::SceneObject& canvas);
// The first-game hint lives on the main panel's home layer.
TeachGamePanel* BuildTeachGamePanel(engine::Engine& engine, engine::SceneObject& home);
SharePanel* BuildSharePanel(engine::Engine& engine, engine::SceneObject& canvas);
RatePanel* BuildRatePanel(engine::Engine& engine, engine::SceneObject& canvas);
ExitPanel* BuildExitPanel(engine::Engine& engine, engine::SceneObject& canvas);
TipPanel* BuildTipPanel(engine::Engine& engine, engine::SceneObject& canvas);
TipText* BuildTipText(engine::Engine& engine, engine::SceneObject& canvas);

// Builds the game-over panel, the shop and every dialog above into the UI root's slots, and
// hooks them to the panels that open them. The floating tip comes separately, last, so it shows
// over everything, the mask transitions included.
void BuildDialogPanels(engine::Engine& engine, engine::SceneObject& canvas, UIManager& ui);
