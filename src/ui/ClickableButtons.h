#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Component;
class Engine;
class SceneObject;
class UIButton;
class UIGraphic;
}  // namespace engine

// What a player can reach on screen right now: the panel on top and the buttons a press would
// hit. Shared by the buttons file of window scripts and the keyboard focus, so both agree on what
// "clickable" means.
class ClickableButtons {
 public:
  // A rectangle in window pixels, y down.
  struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    engine::Vec2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    float area() const { return (x1 - x0) * (y1 - y0); }
  };
  struct Top {
    std::string name;   // the panel or service screen on top, "" when none
    std::string layer;  // the main panel's layer: "home", "play", or "" for any other panel
  };

  static Top TopPanel(engine::Engine& engine);
  static engine::UIGraphic* GraphicOf(engine::UIButton& button);
  static Box ScreenBox(engine::Engine& engine, engine::UIButton& button);
  static Box ScreenBox(engine::Engine& engine, const engine::UIGraphic& graphic);
  // The pointer would reach `control` through `graphic` now: it takes rays, and nothing covers its
  // centre. Text fields are checked with it too.
  static bool Reachable(engine::Engine& engine, const engine::Component& control, engine::UIGraphic* graphic);
  // Shown, reachable by the pointer and not covered by another element at its centre; interactable
  // too, or (withDisabled) a disabled button that explains itself when pressed.
  static bool Clickable(engine::Engine& engine, engine::UIButton& button, bool withDisabled = false);
  // Every such button of the scene, in scene order. `scratch` keeps its buffer between calls.
  static void Collect(engine::Engine& engine, std::vector<engine::UIButton*>& scratch,
                      std::vector<engine::UIButton*>& out, bool withDisabled = false);
};
